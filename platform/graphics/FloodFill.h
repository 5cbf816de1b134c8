#pragma once

#include <cstdint>
#include <functional>

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TRect.h"

// Paints `rgb` into every pixel 4-connected to (x, y) through pixels for which `fillable`
// holds, (x, y) included; nothing when (x, y) is outside the bitmap or not fillable. Returns
// the rectangle painted. Iterative: its memory is bounded by the bitmap's size.
TRect FloodFill(TBitmap& bitmap, std::int64_t x, std::int64_t y,
                const std::function<bool(std::uint32_t pixel)>& fillable, std::uint32_t rgb);
