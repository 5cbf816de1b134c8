// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TCanvas.h"

// Drawing a picture again at a scale: the few operations that draw what a canvas draws at its
// natural size, but larger, with lines as wide as the scale asks and no smoothing, so every
// pixel takes exactly the colour it is given.
//
// Coordinates here are real and in the target's pixels: pixel (x, y) covers the square from
// (x, y) to (x + 1, y + 1), and it is painted when its centre (x + 0.5, y + 0.5) lies inside
// the shape. A point of the natural-size picture at pixel p is at (p + 0.5) * scale.

// Paints every pixel whose centre lies within `width` / 2 of the segment from (x0, y0) to
// (x1, y1): a line with round ends. What falls outside the bitmap is clipped; coordinates may
// lie far outside it.
void DrawWideLine(TBitmap& target, double x0, double y0, double x1, double y1, double width,
                  std::uint32_t rgb);

// Paints the inked cells of `mask` in `rgb` with its top-left cell at (left, top), clipped.
void DrawTextMask(TBitmap& target, std::int64_t left, std::int64_t top, const TTextMask& mask,
                  std::uint32_t rgb);

// `mask` `scale` times as large, each cell taking the cell it falls in (no smoothing); its size
// is the original's times `scale`, rounded, at least 1 x 1 for a mask that has cells.
TTextMask EnlargeMask(const TTextMask& mask, double scale);

// `source` drawn into the whole of `target` (sized by the caller), each target pixel taking the
// source pixel its centre falls in.
void EnlargeBitmap(const TBitmap& source, TBitmap& target);

// A size times a scale, rounded to the nearest pixel, at least 1 for a size of at least 1.
int ScaledSize(int size, double scale);
