#include "platform/controls/BitmapImage.h"

#include <QFontMetrics>
#include <QPainter>

QImage ToQImage(const TBitmap& bitmap, const QRect& area) {
  const QRect inside = area & QRect(0, 0, bitmap.Width(), bitmap.Height());
  if (inside.isEmpty()) return QImage(inside.size(), QImage::Format_RGB32);
  // A pixel 0x00BBGGRR lies in memory as the bytes R, G, B, 0: Qt's byte-ordered RGBX format,
  // whose conversion to RGB32 takes the fourth byte as opaque. Wrapping the rows without a copy
  // lets that one optimized conversion do the work, since the plot is repainted on every change.
  const QImage rows(reinterpret_cast<const uchar*>(bitmap.ScanLine(inside.top()) + inside.left()),
                    inside.width(), inside.height(),
                    static_cast<qsizetype>(bitmap.Width()) * 4, QImage::Format_RGBX8888);
  return rows.convertToFormat(QImage::Format_RGB32);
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
