// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TCanvas.h"

// The part `area` of a bitmap ($00BBGGRR pixels) as a Qt image, pixel for pixel.
QImage ToQImage(const TBitmap& bitmap, const QRect& area);
inline QImage ToQImage(const TBitmap& bitmap) {
  return ToQImage(bitmap, QRect(0, 0, bitmap.Width(), bitmap.Height()));
}

// A Qt image as a bitmap, pixel for pixel (any alpha dropped).
TBitmap FromQImage(const QImage& image);

// The pixels a line of text inks in `font` (a character it lacks in FallbackFont), drawn without
// smoothing so that every pixel is either ink or not: the mask is the text's advance wide and the
// font's line high.
TTextMask RasterizeText(const QFont& font, const QString& text);
