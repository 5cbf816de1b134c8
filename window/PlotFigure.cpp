// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/PlotFigure.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/graphics/ScaledDrawing.h"

void PlotFigure::Restart(TColor background) {
  m_cleared = true;
  m_background = background;
  m_axes.clear();
  m_arrows.clear();
  m_texts.clear();
}

// Lines one pixel wide at the plot's own size; the axes grow with the scale, the arrows half as
// much again, so that they stand out on a phone's dense screen or a projector's far one.
double PlotFigure::AxisWidth(double scale) {
  return scale;
}
double PlotFigure::ArrowWidth(double scale) {
  return scale + (scale - 1) / 2;
}
// On each side of the white arrow: at least a pixel, a third of the scale when that is more.
double PlotFigure::EdgeWidth(double scale) {
  return std::max(1.0, scale / 3);
}

void PlotFigure::Draw(TBitmap& target, double scale, const TCanvas& canvas) const {
  if (target.Width() == 0 || target.Height() == 0) return;
  if (scale == 1.0)
    drawNatural(target, canvas);
  else
    drawScaled(target, scale, canvas);
}

// The update cycle's own canvas operations, in its order: the same pixels.
void PlotFigure::drawNatural(TBitmap& target, const TCanvas& canvas) const {
  TCanvas natural(target);
  natural.TextRasterizer = canvas.TextRasterizer;
  natural.Brush.Color = m_cleared ? m_background : clWhite;
  // The raw system colour value matches no pixel, so this clears the whole bitmap.
  natural.FloodFill(0, 0, clInactiveBorder, TFillStyle::fsBorder);
  const auto stroke = [&natural](const Line& line, TColor colour) {
    natural.Pen.Color = colour;
    natural.MoveTo(line.x0, line.y0);
    natural.LineTo(line.x1, line.y1);
  };
  for (const Axis& axis : m_axes) stroke(axis.line, axis.colour);
  for (const Arrow& arrow : m_arrows) {
    stroke(arrow.shaft, arrow.colour);
    for (const Line& head : arrow.heads) stroke(head, arrow.colour);
  }
  natural.Brush.Style = TBrushStyle::bsClear;
  for (const Text& text : m_texts) {
    natural.Font.Color = text.colour;
    natural.TextOut(text.left, text.top, text.text);
  }
}

void PlotFigure::drawScaled(TBitmap& target, double scale, const TCanvas& canvas) const {
  const std::uint32_t background = ColorToRGB(m_cleared ? m_background : clWhite);
  std::fill(target.Data(), target.Data() + target.Pixels().size(), background);
  // A pixel of the plot's own is at its centre, scaled.
  const auto at = [scale](std::int64_t p) { return (static_cast<double>(p) + 0.5) * scale; };
  const auto stroke = [&](const Line& line, double width, TColor colour) {
    DrawWideLine(target, at(line.x0), at(line.y0), at(line.x1), at(line.y1), width,
                 ColorToRGB(colour));
  };
  for (const Axis& axis : m_axes) stroke(axis.line, AxisWidth(scale), axis.colour);
  const double arrowWidth = ArrowWidth(scale);
  for (const Arrow& arrow : m_arrows) {
    if (arrow.colour == clWhite) {
      const double edged = arrowWidth + 2 * EdgeWidth(scale);
      stroke(arrow.shaft, edged, kEdgeColour);
      for (const Line& head : arrow.heads) stroke(head, edged, kEdgeColour);
    }
    stroke(arrow.shaft, arrowWidth, arrow.colour);
    for (const Line& head : arrow.heads) stroke(head, arrowWidth, arrow.colour);
  }
  for (const Text& text : m_texts) {
    TTextMask mask;
    if (canvas.ScaledTextRasterizer)
      mask = canvas.ScaledTextRasterizer(text.text, scale);
    else if (canvas.TextRasterizer)
      mask = EnlargeMask(canvas.TextRasterizer(text.text), scale);
    else
      throw std::logic_error("no text rasterizer for the plot's scaled picture");
    // Centred where the text's own box is, scaled, and kept inside the picture as the text is
    // kept inside the plot.
    const double centreX =
        (static_cast<double>(text.left) + static_cast<double>(text.width) / 2) * scale;
    const double centreY =
        (static_cast<double>(text.top) + static_cast<double>(text.height) / 2) * scale;
    const std::int64_t left = std::clamp<std::int64_t>(std::llround(centreX - mask.Width / 2.0), 0,
                                                       std::max(0, target.Width() - mask.Width));
    const std::int64_t top = std::clamp<std::int64_t>(std::llround(centreY - mask.Height / 2.0), 0,
                                                      std::max(0, target.Height() - mask.Height));
    DrawTextMask(target, left, top, mask, ColorToRGB(text.colour));
  }
}
