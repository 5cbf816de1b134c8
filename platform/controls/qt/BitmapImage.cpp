// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/qt/BitmapImage.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <cstdint>
#include <vector>

#include "platform/controls/qt/Fonts.h"

namespace {

// 0x00BBGGRR to 0xFFRRGGBB: red and blue change places, and the pixel is opaque.
std::uint32_t toQRgb(std::uint32_t pixel) {
  // For example 0x00112233 becomes 0xFF332211.
  return ((pixel & 0xFFU) << 16) | (pixel & 0xFF00U) | ((pixel >> 16) & 0xFFU) | 0xFF000000U;
}

}  // namespace

QImage ToQImage(const TBitmap& bitmap, const QRect& area) {
  // The area is clipped to the bitmap, so the image can be smaller than asked for, and is empty
  // where the two do not meet.
  const QRect inside = area & QRect(0, 0, bitmap.Width(), bitmap.Height());
  QImage image(inside.size(), QImage::Format_RGB32);
  // A plain loop: the whole plot takes a tenth to a fifth of a millisecond, on a repaint that
  // follows a change (Draw/PlotToQImage in bench/).
  for (int y = 0; y < inside.height(); ++y) {
    const std::uint32_t* from = bitmap.ScanLine(inside.top() + y) + inside.left();
    auto* to = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (int x = 0; x < inside.width(); ++x) to[x] = toQRgb(from[x]);
  }
  return image;
}

TBitmap FromQImage(const QImage& image) {
  // One fixed 32-bit layout lets the rows be read as QRgb whatever format the image came in.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  TBitmap bitmap(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    std::uint32_t* to = bitmap.ScanLine(y);
    // The reverse of toQRgb: red goes to the low byte, blue to the third, and the top byte stays
    // 0.
    for (int x = 0; x < rgb.width(); ++x)
      to[x] = static_cast<std::uint32_t>(qRed(from[x])) |
              static_cast<std::uint32_t>(qGreen(from[x])) << 8 |
              static_cast<std::uint32_t>(qBlue(from[x])) << 16;
  }
  return bitmap;
}

// Splits the text into runs of one font each, lays them end to end, paints them black on white and
// thresholds the result into the mask.
TTextMask RasterizeText(const QFont& font, const QString& text) {
  // Each character from `font`, or where it lacks one from the fallback font the program names,
  // never from whatever font the machine would merge in.
  const auto crispStrategy = QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging);
  QFont crisp = font;
  crisp.setStyleStrategy(crispStrategy);
  QFont fallback = FallbackFont(crisp);
  fallback.setStyleStrategy(crispStrategy);
  const QFontMetrics metrics(crisp);
  const QFontMetrics fallbackMetrics(fallback);
  struct Run {
    const QFont* font;
    QString text;
    qreal x;
  };
  std::vector<Run> runs;
  qreal width = 0;
  for (const char32_t character : text.toUcs4()) {
    // A character that neither font has stays with the main font.
    const bool borrowed = !metrics.inFontUcs4(character) && fallbackMetrics.inFontUcs4(character);
    const QFont* from = borrowed ? &fallback : &crisp;
    // Comparing pointers is enough, as each run points to one of the two local fonts, which
    // outlive the runs.
    if (runs.empty() || runs.back().font != from) {
      // A font change closes the previous run, whose advance becomes the start of the next: after
      // a first run 30 wide, the second begins at x = 30. Runs are measured whole, so spacing
      // between their characters counts as it does when drawn.
      if (!runs.empty())
        width += QFontMetricsF(*runs.back().font).horizontalAdvance(runs.back().text);
      runs.push_back({from, QString(), width});
    }
    runs.back().text += QString::fromUcs4(&character, 1);
  }
  // The last run has no successor to close it, so its advance is added here.
  if (!runs.empty()) width += QFontMetricsF(*runs.back().font).horizontalAdvance(runs.back().text);

  TTextMask mask;
  mask.Width = qRound(width);
  mask.Height = metrics.height();
  mask.Ink.assign(static_cast<std::size_t>(mask.Width) * static_cast<std::size_t>(mask.Height), 0);
  // An empty text ends here, since a QImage without pixels cannot be painted on.
  if (mask.Width == 0 || mask.Height == 0) return mask;
  QImage image(mask.Width, mask.Height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter painter(&image);
    painter.setPen(Qt::black);
    for (const Run& run : runs) {
      painter.setFont(*run.font);
      // The y given is the baseline; the main font's ascent serves every run, so borrowed
      // characters stand on the same line.
      painter.drawText(QPointF(run.x, metrics.ascent()), run.text);
    }
  }
  for (int y = 0; y < mask.Height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // Ink is stored row by row, pixel (x, y) at y * Width + x; a grey below 128 counts as ink.
    for (int x = 0; x < mask.Width; ++x)
      mask.Ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.Width) +
               static_cast<std::size_t>(x)] = qGray(line[x]) < 128 ? 1 : 0;
  }
  return mask;
}
