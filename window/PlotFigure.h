// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TColor.h"

// The plot as the update cycle drew it, in the plot's own pixels: the cleared surface, the
// axes, each arrow with its head, the texts over it (the names beside the tips, the scale
// note). Kept so that the same picture can be drawn at any size: at its own size it gives the
// cycle's pixels exactly (the same canvas operations); larger, its lines and type grow with the
// scale, and the white a-b arrow gets a dark edge against the light plot.
class PlotFigure {
 public:
  // A canvas line: from (x0, y0) to (x1, y1), the end pixel not painted.
  struct Line {
    std::int64_t x0, y0, x1, y1;
  };
  struct Arrow {
    Line shaft;     // from the centre to the tip
    Line heads[2];  // from the tip outwards
    TColor colour;
  };
  struct Text {
    std::int64_t left, top;
    std::int64_t width, height;  // the extent the canvas gave it
    std::string text;
    TColor colour;
  };

  // Around the white arrow wherever the picture is larger than the plot: dark enough for 3:1
  // against the plot's light surface.
  static constexpr TColor kEdgeColour = 0x404040;

  // The cycle cleared the plot to `background`: what was there before is gone.
  void Restart(TColor background);
  void AddAxis(const Line& axis, TColor colour) { m_axes.push_back({axis, colour}); }
  void AddArrow(const Arrow& arrow) { m_arrows.push_back(arrow); }
  void AddText(const Text& text) { m_texts.push_back(text); }

  // Draws the picture `scale` times as large into `target` (its size chosen by the caller),
  // with the type of `canvas` (the plot's, for its text rasterizers). Before any Restart the
  // plot is white, as a new bitmap is.
  void Draw(TBitmap& target, double scale, const TCanvas& canvas) const;

  // How wide the axes and the arrows are drawn at `scale` (1 at 1), in target pixels.
  static double AxisWidth(double scale);
  static double ArrowWidth(double scale);
  static double EdgeWidth(double scale);

 private:
  void drawNatural(TBitmap& target, const TCanvas& canvas) const;
  void drawScaled(TBitmap& target, double scale, const TCanvas& canvas) const;

  struct Axis {
    Line line;
    TColor colour;
  };

  bool m_cleared = false;
  TColor m_background = clWhite;
  std::vector<Axis> m_axes;
  std::vector<Arrow> m_arrows;
  std::vector<Text> m_texts;
};
