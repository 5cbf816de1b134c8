#include "platform/controls/BitmapImage.h"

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
