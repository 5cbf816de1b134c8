#pragma once

#include <QImage>
#include <QRect>

#include "platform/graphics/TBitmap.h"

// The part `area` of a bitmap ($00BBGGRR pixels) as a Qt image, pixel for pixel.
QImage ToQImage(const TBitmap& bitmap, const QRect& area);
inline QImage ToQImage(const TBitmap& bitmap) {
  return ToQImage(bitmap, QRect(0, 0, bitmap.Width(), bitmap.Height()));
}
