// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdint>
#include <string>

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TColor.h"

// The button face colour follows the desktop's palette; pictures show it as the classic grey.
inline constexpr std::uint32_t kPictureButtonFace = 0xC0C0C0;

// The plot as a picture, pixel for pixel, with the button face colour as kPictureButtonFace.
inline QImage PlotPicture(const TBitmap& bitmap) {
  QImage picture(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      std::uint32_t bgr = bitmap.Pixel(x, y);
      if (bgr == ColorToRGB(clBtnFace)) bgr = kPictureButtonFace;
      const auto channel = [bgr](int shift) { return static_cast<int>((bgr >> shift) & 0xFF); };
      picture.setPixel(x, y, qRgb(channel(0), channel(8), channel(16)));
    }
  return picture;
}

// The plot against tests/golden/<name>.png, a reviewed picture, in every pixel. On a difference
// the plot as drawn is written to <name>.actual.png in the test's working directory, to look at
// and, once reviewed, to take as the new golden.
inline testing::AssertionResult PlotMatchesGolden(const TBitmap& bitmap, const std::string& name) {
  for (TColor ink : {clBlack, clGreen, clBlue, clRed, clWhite})
    if (ColorToRGB(clBtnFace) == ColorToRGB(ink))
      return testing::AssertionFailure() << "the palette's button face is an ink";
  const QString goldenPath = QStringLiteral(ZARVENTO_GOLDEN_DIR "/") +
                             QString::fromStdString(name) + QStringLiteral(".png");
  const QImage golden = QImage(goldenPath).convertToFormat(QImage::Format_RGB32);
  if (golden.isNull())
    return testing::AssertionFailure() << "no picture in " << goldenPath.toStdString();
  const QImage drawn = PlotPicture(bitmap);
  int differing = 0;
  std::string first;
  if (drawn.size() == golden.size()) {
    for (int y = 0; y < golden.height(); ++y)
      for (int x = 0; x < golden.width(); ++x)
        if (drawn.pixel(x, y) != golden.pixel(x, y) && differing++ == 0)
          first = ", the first at (" + std::to_string(x) + "," + std::to_string(y) + ")";
  } else {
    differing = drawn.width() * drawn.height();
  }
  if (differing == 0) return testing::AssertionSuccess();
  const QString actualPath =
      QDir::current().filePath(QString::fromStdString(name) + QStringLiteral(".actual.png"));
  drawn.save(actualPath);
  return testing::AssertionFailure()
         << differing << " pixels differ from " << goldenPath.toStdString() << first
         << "; the plot as drawn is in " << actualPath.toStdString();
}
