#include "platform/controls/BitmapImage.h"

#include <QFontMetrics>
#include <QPainter>

QImage ToQImage(const TBitmap& bitmap, const QRect& area) {
  const QRect inside = area & QRect(0, 0, bitmap.Width(), bitmap.Height());
  QImage image(inside.size(), QImage::Format_RGB32);
  // The bitmap keeps 0x00BBGGRR, the image 0xFFRRGGBB: swap red and blue a row at a time, in a
  // loop simple enough for the compiler to vectorize, since the plot is repainted on every change.
  for (int y = 0; y < inside.height(); ++y) {
    const std::uint32_t* from = bitmap.ScanLine(inside.top() + y) + inside.left();
    auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < inside.width(); ++x) {
      const std::uint32_t pixel = from[x];
      to[x] = 0xFF000000U | ((pixel & 0xFFU) << 16) | (pixel & 0xFF00U) | ((pixel >> 16) & 0xFFU);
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
