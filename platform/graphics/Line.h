// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TRect.h"

// Coordinates the line and fill code accepts: |x|, |y| <= 2^40, far beyond anything a 32-bit
// magnitude can put on a plot, and small enough that every intermediate fits 128 bits.
inline constexpr std::int64_t kMaxCoordinate = std::int64_t{1} << 40;

// Paints the line from (x0, y0) to (x1, y1) with `rgb`, the end pixel excluded, and returns the
// rectangle of pixels painted. Only the part inside the bitmap is walked: the pixels painted are
// exactly those of the whole line that fall inside, at a cost bounded by the bitmap's size.
// Throws std::out_of_range for coordinates beyond kMaxCoordinate.
TRect DrawLine(TBitmap& bitmap, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
               std::uint32_t rgb);
