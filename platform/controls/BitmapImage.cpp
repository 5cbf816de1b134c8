#include "platform/controls/BitmapImage.h"

#include <QFontMetrics>
#include <QPainter>

QImage ToQImage(const TBitmap& bitmap, const QRect& area) {
  const QRect inside = area & QRect(0, 0, bitmap.Width(), bitmap.Height());
  QImage image(inside.size(), QImage::Format_RGB32);
  for (int y = 0; y < inside.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < inside.width(); ++x) {
      const std::uint32_t pixel = bitmap.Pixel(inside.left() + x, inside.top() + y);
      line[x] = qRgb(static_cast<int>(pixel & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                     static_cast<int>((pixel >> 16) & 0xFF));
    }
  }
  return image;
}

TTextMask RasterizeText(const QFont& font, const QString& text) {
  QFont crisp = font;
  crisp.setStyleStrategy(QFont::NoAntialias);
  const QFontMetrics metrics(crisp);
  TTextMask mask;
  mask.Width = metrics.horizontalAdvance(text);
  mask.Height = metrics.height();
  mask.Ink.assign(static_cast<std::size_t>(mask.Width) * static_cast<std::size_t>(mask.Height), 0);
  if (mask.Width == 0 || mask.Height == 0) return mask;
  QImage image(mask.Width, mask.Height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(crisp);
    painter.setPen(Qt::black);
    painter.drawText(0, metrics.ascent(), text);
  }
  for (int y = 0; y < mask.Height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < mask.Width; ++x)
      mask.Ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.Width) +
               static_cast<std::size_t>(x)] = qGray(line[x]) < 128 ? 1 : 0;
  }
  return mask;
}
