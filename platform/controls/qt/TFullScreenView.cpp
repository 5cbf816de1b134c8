// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TFullScreenView.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "platform/controls/TextRules.h"
#include "platform/controls/qt/BitmapImage.h"
#include "platform/controls/qt/Fonts.h"
#include "platform/controls/qt/QtConvert.h"

class FullScreenWidget : public QWidget {
 public:
  explicit FullScreenWidget(const TControl& ownerControl) : owner(ownerControl) {}
  const TControl& owner;  // whose window the view belongs to
  QImage picture;
  QRect pictureBox;
  QString text;
  QFont textFont;
  QPoint textAt;
  QPointer<QWidget> returnTo;  // the window that had the focus before the view took it

 protected:
  void closeEvent(QCloseEvent* event) override {
    QWidget::closeEvent(event);
    // The focus goes back where it was: that window's own focus control takes it again.
    if (returnTo) returnTo->activateWindow();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (!picture.isNull()) painter.drawImage(pictureBox, picture);
    painter.setFont(textFont);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(textFont);
    int y = textAt.y() + metrics.ascent();
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      painter.drawText(textAt.x(), y, line);
      y += metrics.lineSpacing();
    }
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F11) {
      close();
      return;
    }
    QWidget::keyPressEvent(event);
  }
};

namespace {

// Another screen than the window's when there is one (a projector beside the teacher's own),
// so that the window stays in reach; the window's own otherwise.
QScreen* viewScreen(const TControl& owner) {
  QScreen* own = owner.Widget()->window()->screen();
  for (QScreen* other : QGuiApplication::screens())
    if (other != own) return other;
  return own;
}

QFont fontOfHeight(const QFont& base, int pixelHeight) {
  QFont font = base;
  font.setPixelSize(pixelHeight);
  return font;
}

}  // namespace

TFullScreenView::TFullScreenView(TControl& owner)
    : m_nativeView(std::make_unique<FullScreenWidget>(owner)) {
  // A scalable font: the window's bitmap font has no large sizes.
  m_nativeView->textFont = ScalableFont();
  m_nativeView->setPalette(owner.Widget()->window()->palette());
  m_nativeView->setAutoFillBackground(false);
  m_nativeView->setWindowTitle(owner.Widget()->window()->windowTitle());
}

TFullScreenView::~TFullScreenView() = default;

int TFullScreenView::ScreenWidth() const {
  return viewScreen(m_nativeView->owner)->geometry().width();
}
int TFullScreenView::ScreenHeight() const {
  return viewScreen(m_nativeView->owner)->geometry().height();
}

TRect TFullScreenView::TextExtent(const std::string& text, int pixelHeight) const {
  const QFontMetrics metrics(fontOfHeight(m_nativeView->textFont, pixelHeight));
  const int width = WidestLine(
      text, [&](const std::string& line) { return metrics.horizontalAdvance(toQt(line)); });
  return {0, 0, width, static_cast<std::int64_t>(LineCount(text)) * metrics.lineSpacing()};
}

void TFullScreenView::Show() {
  QScreen* target = viewScreen(m_nativeView->owner);
  m_nativeView->setScreen(target);
  m_nativeView->setGeometry(target->geometry());
  m_nativeView->returnTo = m_nativeView->owner.Widget()->window();
  m_nativeView->showFullScreen();
  m_nativeView->activateWindow();
}

// The picture is part of the view's one widget here: the view's name is what is said.
void TFullScreenView::SetAccessibleName(const std::string& viewName, const std::string&) {
  m_nativeView->setAccessibleName(toQt(viewName));
}

void TFullScreenView::Close() {
  m_nativeView->close();
}

bool TFullScreenView::Showing() const {
  return m_nativeView->isVisible();
}

double TFullScreenView::PixelRatio() const {
  return viewScreen(m_nativeView->owner)->devicePixelRatio();
}

void TFullScreenView::SetPicture(const TBitmap& bitmap, int left, int top, int width, int height) {
  m_nativeView->picture = ToQImage(bitmap);
  m_nativeView->pictureBox = QRect(left, top, width, height);
  m_nativeView->update();
}

void TFullScreenView::SetText(const std::string& text, int pixelHeight, int left, int top) {
  m_nativeView->text = toQt(text);
  m_nativeView->setAccessibleDescription(m_nativeView->text);
  m_nativeView->textFont = fontOfHeight(m_nativeView->textFont, pixelHeight);
  m_nativeView->textAt = QPoint(left, top);
  m_nativeView->update();
}
