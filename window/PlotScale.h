// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/TRect.h"
#include "platform/rtl/Math.h"

// A scale of the plot, in pixels per unit, from the 1-2-5 series: Mantissa x 10^Exponent with
// Mantissa 1, 2 or 5 (..., 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, ...).
struct PlotScale {
  int Mantissa = 1;
  int Exponent = 0;

  // 1 unit = 1 pixel.
  bool IsActualSize() const { return Mantissa == 1 && Exponent == 0; }
  Extended ToPixels(Extended units) const;
  Extended ToUnits(Extended pixels) const;
  // The next step down the series: 20 -> 10 -> 5 -> 2 -> 1 -> 0.5 ...
  PlotScale Smaller() const;
  // The next step up: 0.5 -> 1 -> 2 -> 5 -> 10 ...
  PlotScale Larger() const;
  // "×20", "×1", "×0.05": the note the plot shows.
  std::string Note() const;

  friend bool operator==(const PlotScale&, const PlotScale&) = default;
};

// The range "Fit Vectors" chooses from: vectors of a few units grow to ×100, and the smallest
// step still shows a 32-bit magnitude inside the plot.
inline constexpr PlotScale kLargestFitScale{1, 2};
inline constexpr PlotScale kSmallestFitScale{5, -9};

// Where a tip must lie for its arrow to count as fitting: the plot less 10 pixels at the sides,
// room for the barbs, and 20 at the top and bottom, where the component and scalar product
// labels lie over the plot.
TRect FitArea(int width, int height);

// The largest scale from kLargestFitScale down to kSmallestFitScale at which every vector, given
// by its real components (x, y up), has its truncated tip inside `area` when drawn from
// `centre`; kSmallestFitScale when none is.
PlotScale FitScale(const std::vector<std::pair<Extended, Extended>>& vectors,
                   std::pair<std::int64_t, std::int64_t> centre, const TRect& area);

// "Fit Vectors" once it has a scale: `current` stays while every tip is inside `area` at it,
// unless every tip would also be inside at the next larger scale with room to spare (each tip a
// third further out still inside); then the largest such scale is taken. So a small change or
// the end of a drag does not rescale, and the scale does not flip back and forth between two
// steps. A tip outside at `current` gives FitScale's scale.
PlotScale RefitScale(const std::vector<std::pair<Extended, Extended>>& vectors,
                     std::pair<std::int64_t, std::int64_t> centre, const TRect& area,
                     const PlotScale& current);
