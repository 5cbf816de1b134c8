#include "platform/graphics/TCanvas.h"

#include "platform/graphics/FloodFill.h"
#include "platform/graphics/Line.h"

void TCanvas::MoveTo(std::int64_t x, std::int64_t y) {
  m_penX = x;
  m_penY = y;
}

void TCanvas::LineTo(std::int64_t x, std::int64_t y) {
  const TRect painted = DrawLine(m_bitmap, m_penX, m_penY, x, y, ColorToRGB(Pen.Color));
  m_penX = x;
  m_penY = y;
  changed(painted);
}

void TCanvas::FloodFill(std::int64_t x, std::int64_t y, TColor color, TFillStyle style) {
  if (Brush.Style == TBrushStyle::bsClear) return;
  const FillRegion region{
      style == TFillStyle::fsBorder ? FillRegion::Kind::UpToBorder : FillRegion::Kind::SameSurface,
      color};
  const TRect painted = ::FloodFill(m_bitmap, x, y, region, ColorToRGB(Brush.Color));
  changed(painted);
}

void TCanvas::changed(const TRect& rect) {
  if (!rect.IsEmpty() && OnChange) OnChange(rect);
}
