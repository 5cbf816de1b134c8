// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/TCanvas.h"

#include <algorithm>

#include "platform/graphics/FloodFill.h"
#include "platform/graphics/Line.h"

#include <stdexcept>

// Drawing operations write straight into the borrowed bitmap and then hand the rectangle they
// painted to changed(), so a listener finds the pixels already in place. Pen, brush and font
// colours are resolved through ColorToRGB at each call, so a system colour follows the resolver
// installed at that moment. The pen position links calls: MoveTo and LineTo set it, and LineTo
// starts from it.
void TCanvas::MoveTo(std::int64_t x, std::int64_t y) {
  m_penX = x;
  m_penY = y;
}

void TCanvas::LineTo(std::int64_t x, std::int64_t y) {
  if (DiscardPixels) {
    MoveTo(x, y);
    return;
  }
  const TRect painted = DrawLine(m_bitmap, m_penX, m_penY, x, y, ColorToRGB(Pen.Color));
  // The pen moves before the notification, so an OnChange handler that reads PenX() or PenY() gets
  // the line's end point.
  m_penX = x;
  m_penY = y;
  changed(painted);
}

void TCanvas::FloodFill(std::int64_t x, std::int64_t y, TColor color, TFillStyle style) {
  if (Brush.Style == TBrushStyle::bsClear || DiscardPixels) return;
  const FillRegion region{
      style == TFillStyle::fsBorder ? FillRegion::Kind::UpToBorder : FillRegion::Kind::SameSurface,
      color};
  // The leading :: selects the free function; unqualified, the name would find this member
  // instead.
  const TRect painted = ::FloodFill(m_bitmap, x, y, region, ColorToRGB(Brush.Color));
  changed(painted);
}

void TCanvas::Draw(std::int64_t x, std::int64_t y, const TBitmap& graphic) {
  if (DiscardPixels) return;
  // Rejecting what lies wholly outside first keeps x + width and y + height from overflowing.
  if (x >= m_bitmap.Width() || y >= m_bitmap.Height() || x <= -graphic.Width() ||
      y <= -graphic.Height())
    return;
  const TRect target{std::max<std::int64_t>(x, 0), std::max<std::int64_t>(y, 0),
                     std::min<std::int64_t>(x + graphic.Width(), m_bitmap.Width()),
                     std::min<std::int64_t>(y + graphic.Height(), m_bitmap.Height())};
  // A graphic of no size placed at a positive x and y passes the test above and stops here.
  if (target.IsEmpty()) return;
  for (std::int64_t row = target.Top; row < target.Bottom; ++row) {
    // Skips the columns cut off at the left: a graphic 10 wide at x = -3 has Left 0 and Right 7 in
    // a wide enough bitmap, so 7 pixels are copied from source column 3.
    const std::uint32_t* from = graphic.ScanLine(static_cast<int>(row - y)) + (target.Left - x);
    std::copy(from, from + (target.Right - target.Left),
              m_bitmap.ScanLine(static_cast<int>(row)) + target.Left);
  }
  changed(target);
}

TRect TCanvas::TextExtent(const std::string& text) const {
  if (!TextRasterizer) throw std::logic_error("TCanvas: no text rasterizer installed");
  const TTextMask mask = TextRasterizer(text);
  return {0, 0, mask.Width, mask.Height};
}

void TCanvas::TextOut(std::int64_t x, std::int64_t y, const std::string& text) {
  // Tested before DiscardPixels, so a missing rasterizer throws even when nothing would be
  // painted.
  if (!TextRasterizer) throw std::logic_error("TCanvas: no text rasterizer installed");
  if (DiscardPixels) return;
  const TTextMask mask = TextRasterizer(text);
  const std::uint32_t brush = ColorToRGB(Brush.Color);
  const std::uint32_t ink = ColorToRGB(Font.Color);
  const bool fill = Brush.Style == TBrushStyle::bsSolid;
  TRect painted;
  for (int row = 0; row < mask.Height; ++row) {
    for (int column = 0; column < mask.Width; ++column) {
      const std::int64_t px = x + column;
      const std::int64_t py = y + row;
      if (!m_bitmap.Contains(px, py)) continue;
      const bool inked =
          mask.Ink[static_cast<std::size_t>(row) * static_cast<std::size_t>(mask.Width) +
                   static_cast<std::size_t>(column)] != 0;
      if (!inked && !fill) continue;
      m_bitmap.SetPixel(static_cast<int>(px), static_cast<int>(py), inked ? ink : brush);
      // With a clear brush this bounds just the inked pixels inside the bitmap, not the whole text
      // cell.
      painted.Unite({px, py, px + 1, py + 1});
    }
  }
  changed(painted);
}

void TCanvas::changed(const TRect& rect) {
  if (!rect.IsEmpty() && OnChange) OnChange(rect);
}
