// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TImage.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/controls/TPopupMenu.h"
#include "platform/controls/qt/Accessibility.h"
#include "platform/controls/qt/BitmapImage.h"
#include "platform/controls/qt/Fonts.h"
#include "platform/controls/qt/QtConvert.h"

// The mark of a focused image: a ring in the highlight colour in the 2 pixels that lie 2 to 3
// pixels outside the image, so that the image's own pixels stay as drawn. A sibling under the
// image, shown only while the image has the focus.
class FocusFrame : public QWidget {
 public:
  static constexpr int kGap = 1;
  static constexpr int kWidth = 2;

  explicit FocusFrame(QWidget* image) : QWidget(image->parentWidget()), m_image(image) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    stackUnder(image);
  }
  void follow() {
    const int out = kGap + kWidth;
    setGeometry(m_image->geometry().adjusted(-out, -out, out, out));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QColor colour = palette().color(QPalette::Highlight);
    const QRect all = rect();
    painter.fillRect(QRect(0, 0, all.width(), kWidth), colour);
    painter.fillRect(QRect(0, all.height() - kWidth, all.width(), kWidth), colour);
    painter.fillRect(QRect(0, 0, kWidth, all.height()), colour);
    painter.fillRect(QRect(all.width() - kWidth, 0, kWidth, all.height()), colour);
  }

 private:
  QWidget* m_image;
};

// Shows the bitmap of a TImage, one to one in logical pixels. On a screen with more than one
// device pixel to a pixel, it shows the picture drawn again at that ratio (ScaledPicture), made
// once after each change.
class ImageWidget : public QWidget {
 public:
  explicit ImageWidget(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }
  const TBitmap* bitmap = nullptr;
  std::function<TBitmap(double ratio)> scaledPicture;
  bool scaledIsStale = true;
  TPopupMenu* popupMenu = nullptr;
  std::function<void(QMouseEvent* event)> onMouse;
  std::function<bool(QKeyEvent* event)> onKey;  // true: used
  std::function<void()> onTouchCancel;

 protected:
  bool event(QEvent* event) override {
    // The system took a touch away (a gesture of its own): no button comes up.
    if (event->type() == QEvent::TouchCancel) {
      if (onTouchCancel) onTouchCancel();
      event->accept();
      return true;
    }
    return QWidget::event(event);
  }
  void paintEvent(QPaintEvent* event) override {
    if (bitmap == nullptr) return;
    const qreal ratio = devicePixelRatioF();
    if (ratio > 1 && scaledPicture) {
      if (scaledIsStale || m_scaled.devicePixelRatio() != ratio) {
        m_scaled = ToQImage(scaledPicture(ratio));
        m_scaled.setDevicePixelRatio(ratio);
        scaledIsStale = false;
      }
      QPainter painter(this);
      painter.drawImage(QRect(0, 0, bitmap->Width(), bitmap->Height()), m_scaled);
      return;
    }
    const QRect area = event->rect() & QRect(0, 0, bitmap->Width(), bitmap->Height());
    if (area.isEmpty()) return;
    const QImage image = ToQImage(*bitmap, area);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area.topLeft(), image);
  }
  void mousePressEvent(QMouseEvent* event) override { onMouse(event); }
  void mouseMoveEvent(QMouseEvent* event) override { onMouse(event); }
  void mouseReleaseEvent(QMouseEvent* event) override { onMouse(event); }
  void keyPressEvent(QKeyEvent* event) override {
    // The keyboard's ways to the menu: the Menu key and Shift+F10.
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey && popupMenu != nullptr) {
      popUpAtImage();
      event->accept();
      return;
    }
    if (!onKey(event)) QWidget::keyPressEvent(event);
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    if (popupMenu == nullptr) return QWidget::contextMenuEvent(event);
    if (event->reason() == QContextMenuEvent::Keyboard) return popUpAtImage();
    popupMenu->Popup(event->globalPos().x(), event->globalPos().y());
  }
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    if (!m_focusFrame) m_focusFrame = new FocusFrame(this);
    m_focusFrame->follow();
    m_focusFrame->show();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QWidget::focusOutEvent(event);
    // A popup (the image's own menu) takes the keys only for a while: the mark stays.
    if (m_focusFrame && event->reason() != Qt::PopupFocusReason) m_focusFrame->hide();
  }

 private:
  // From the keyboard the menu opens at the image's centre, where the arrows start.
  void popUpAtImage() {
    const QPoint at = mapToGlobal(rect().center());
    popupMenu->Popup(at.x(), at.y());
  }

  FocusFrame* m_focusFrame = nullptr;  // made at the first focus; a child of the parent
  QImage m_scaled;
};

namespace {

TMouseButton buttonFromQt(Qt::MouseButton button) {
  if (button == Qt::RightButton) return TMouseButton::mbRight;
  if (button == Qt::MiddleButton) return TMouseButton::mbMiddle;
  return TMouseButton::mbLeft;
}

}  // namespace

TImage::TImage(TControl* parent)
    : TControl(parent, new ImageWidget(parent->Widget())),
      m_nativeImage(static_cast<ImageWidget*>(Widget())) {
  m_nativeImage->setProperty(kAccessibleGraphicProperty, true);
  m_nativeImage->onMouse = [this](QMouseEvent* event) {
    const int x = event->position().toPoint().x();
    const int y = event->position().toPoint().y();
    const Pointer action = event->type() == QEvent::MouseMove            ? Pointer::kMove
                           : event->type() == QEvent::MouseButtonRelease ? Pointer::kUp
                                                                         : Pointer::kDown;
    pointer(action, buttonFromQt(event->button()), fromQt(event->modifiers()), x, y);
  };
  m_nativeImage->onKey = [this](QKeyEvent* event) {
    return keyDown(virtualKeyFromQt(event->key()), fromQt(event->modifiers()));
  };
  m_nativeImage->onTouchCancel = [this] {
    pointer(Pointer::kCancel, TMouseButton::mbLeft, {}, 0, 0);
  };
}

TImage::~TImage() {
  m_nativeImage->bitmap = nullptr;
  m_nativeImage->scaledPicture = nullptr;
  m_nativeImage->popupMenu = nullptr;
  m_nativeImage->onMouse = [](QMouseEvent*) {};
  m_nativeImage->onKey = [](QKeyEvent*) { return false; };
  m_nativeImage->onTouchCancel = nullptr;
}

void TImage::SetPopupMenu(TPopupMenu* menu) {
  m_nativeImage->popupMenu = menu;
}

TCanvas& TImage::Canvas() {
  if (!m_canvas) {
    m_bitmap = std::make_unique<TBitmap>(Width(), Height());
    m_canvas = std::make_unique<TCanvas>(*m_bitmap);
    // Drawn again at a higher ratio, a change can reach further than its own pixels (wider
    // lines, larger type): the whole image is repainted then.
    m_canvas->OnChange = [widget = m_nativeImage](const TRect& changed) {
      widget->scaledIsStale = true;
      if (widget->devicePixelRatioF() > 1)
        widget->update();
      else
        widget->update(toQt(changed));
    };
    m_canvas->TextRasterizer = [widget = m_nativeImage](const std::string& text) {
      return RasterizeText(widget->font(), toQt(text));
    };
    // The bitmap font has no large sizes: larger type comes from the scalable font.
    m_canvas->ScaledTextRasterizer = [widget = m_nativeImage](const std::string& text,
                                                              double scale) {
      QFont font = ScalableFont();
      font.setPixelSize(std::max(1, qRound(QFontInfo(widget->font()).pixelSize() * scale)));
      return RasterizeText(font, toQt(text));
    };
    m_nativeImage->bitmap = m_bitmap.get();
    m_nativeImage->scaledPicture = [this](double ratio) { return ScaledPicture(ratio); };
  }
  return *m_canvas;
}
