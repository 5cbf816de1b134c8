// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TRect.h"

// Which pixels a fill may enter: those whose value differs from a border value, or those whose
// value equals a surface value.
struct FillRegion {
  enum class Kind { UpToBorder, SameSurface };
  Kind kind;
  std::uint32_t value;  // compared with the pixels as it is
  bool Contains(std::uint32_t pixel) const {
    return (pixel == value) == (kind == Kind::SameSurface);
  }
};

// Paints `rgb` into every pixel 4-connected to (x, y) through pixels of `region`, (x, y)
// included; nothing when (x, y) is outside the bitmap or not in the region. Returns the
// rectangle painted. Iterative: its memory is bounded by the bitmap's size.
TRect FloodFill(TBitmap& bitmap, std::int64_t x, std::int64_t y, FillRegion region,
                std::uint32_t rgb);
