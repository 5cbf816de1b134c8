// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TRect.h"

enum class TBrushStyle { bsSolid, bsClear };
enum class TFillStyle { fsBorder, fsSurface };

struct TPen {
  TColor Color = clBlack;  // one pixel wide, solid
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TFont {
  TColor Color = clWindowText;
};

// A line of text as the pixels it inks: Width x Height cells, row by row, non-zero where the
// glyphs paint.
struct TTextMask {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Ink;
};

// Draws into a bitmap it does not own. Coordinates are 64-bit, so sums of 32-bit values never
// overflow on the way in; what falls outside the bitmap is clipped.
class TCanvas {
 public:
  explicit TCanvas(TBitmap& bitmap) : m_bitmap(bitmap) {}

  TPen Pen;
  TBrush Brush;
  TFont Font;

  // Turns a text into the pixels it inks, in the font of the surface's control; installed by
  // the control that shows the canvas.
  std::function<TTextMask(const std::string& text)> TextRasterizer;
  // The same text in type `scale` times as large, where the control has a font of that size;
  // optional (a picture drawn at a scale enlarges TextRasterizer's pixels without one).
  std::function<TTextMask(const std::string& text, double scale)> ScaledTextRasterizer;

  // Called with the rectangle of pixels each drawing operation changed (never empty).
  std::function<void(const TRect&)> OnChange;

  // For a user that will never look at the pixels (a run that writes texts only): drawing then
  // leaves the bitmap as it is and only moves the pen, so the positions stay what they would be.
  bool DiscardPixels = false;

  void MoveTo(std::int64_t x, std::int64_t y);
  // A line with the pen from the current position to (x, y), the end pixel not painted; (x, y)
  // becomes the current position.
  void LineTo(std::int64_t x, std::int64_t y);
  // fsBorder: paints with the brush every pixel connected to (x, y) whose value differs from
  // `color`, compared as given: a system colour value is not resolved first, so it matches no
  // pixel. fsSurface: every connected pixel whose value equals `color`. A clear brush paints
  // nothing.
  void FloodFill(std::int64_t x, std::int64_t y, TColor color, TFillStyle style);
  // Copies `graphic` with its top-left corner at (x, y), pixel for pixel; what falls outside
  // the bitmap is clipped.
  void Draw(std::int64_t x, std::int64_t y, const TBitmap& graphic);

  // Writes one line of text with its top-left corner at (x, y): with a solid brush the text's
  // cell is filled with the brush first, then the inked pixels take the font colour. Throws
  // std::logic_error when no rasterizer is installed.
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text);
  // The width and height TextOut covers for `text`, as a rectangle at (0, 0).
  TRect TextExtent(const std::string& text) const;

  std::int64_t PenX() const { return m_penX; }
  std::int64_t PenY() const { return m_penY; }

 private:
  void changed(const TRect& rect);

  TBitmap& m_bitmap;
  std::int64_t m_penX = 0;
  std::int64_t m_penY = 0;
};
