#include "platform/controls/TImage.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/controls/Accessibility.h"
#include "platform/controls/BitmapImage.h"
#include "platform/controls/QtConvert.h"

// Shows the bitmap of a TImage, one to one in logical pixels; on a scaled screen each pixel is
// enlarged without smoothing.
class ImageWidget : public QWidget {
 public:
  explicit ImageWidget(QWidget* parent) : QWidget(parent) {}
  const TBitmap* bitmap = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (bitmap == nullptr) return;
    const QRect area = event->rect() & QRect(0, 0, bitmap->Width(), bitmap->Height());
    if (area.isEmpty()) return;
    const QImage image = ToQImage(*bitmap, area);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area.topLeft(), image);
  }
};

TImage::TImage(TControl* parent)
    : TControl(parent, new ImageWidget(parent->QtWidget())),
      m_qtImage(static_cast<ImageWidget*>(QtWidget())) {
  m_qtImage->setProperty(kAccessibleGraphicProperty, true);
}

TImage::~TImage() {
  m_qtImage->bitmap = nullptr;
}

TCanvas& TImage::Canvas() {
  if (!m_canvas) {
    m_bitmap = std::make_unique<TBitmap>(Width(), Height());
    m_canvas = std::make_unique<TCanvas>(*m_bitmap);
    m_canvas->OnChange = [widget = m_qtImage](const TRect& changed) {
      widget->update(toQt(changed));
    };
    m_qtImage->bitmap = m_bitmap.get();
  }
  return *m_canvas;
}
