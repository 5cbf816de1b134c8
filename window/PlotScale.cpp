// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/PlotScale.h"

#include <cstdlib>

namespace {

// Holds the plot's scale as a mantissa of 1, 2 or 5 times a power of ten, converts between units
// and pixels with it, and chooses the scale at which the vectors' tips stay inside an area.
// FitScale walks down from the largest scale, while RefitScale starts from the current one and
// falls back on FitScale when a tip is outside. Powers are computed for the exponent's absolute
// value, so callers multiply or divide according to its sign.
Extended powerOfTen(int exponent) {
  Extended p = 1;
  for (int i = 0; i < std::abs(exponent); ++i) p *= 10;
  return p;
}

}  // namespace

Extended PlotScale::ToPixels(Extended units) const {
  return Exponent >= 0 ? units * Mantissa * powerOfTen(Exponent)
                       : units * Mantissa / powerOfTen(Exponent);
}

// Inverse of ToPixels: at mantissa 5 and exponent -1, 40 units are 20 pixels, and 20 * 10 / 5
// gives 40 again.
Extended PlotScale::ToUnits(Extended pixels) const {
  return Exponent >= 0 ? pixels / (Mantissa * powerOfTen(Exponent))
                       : pixels * powerOfTen(Exponent) / Mantissa;
}

PlotScale PlotScale::Smaller() const {
  switch (Mantissa) {
    case 5:
      return {2, Exponent};
    case 2:
      return {1, Exponent};
    default:
      // Below 1 comes 5 of the next lower power: 1 is followed by 0.5, then 0.2 and 0.1.
      return {5, Exponent - 1};
  }
}

PlotScale PlotScale::Larger() const {
  switch (Mantissa) {
    case 1:
      return {2, Exponent};
    case 2:
      return {5, Exponent};
    default:
      return {1, Exponent + 1};
  }
}

std::string PlotScale::Note() const {
  std::string number = std::to_string(Mantissa);
  if (Exponent >= 0) {
    number += std::string(static_cast<std::size_t>(Exponent), '0');
  } else {
    // Mantissa 5 with exponent -2 gets one zero after the point and reads 0.05.
    number = "0." + std::string(static_cast<std::size_t>(-Exponent - 1), '0') + number;
  }
  return "\u00D7" + number;
}

TRect FitArea(int width, int height) {
  return {10, 20, width - 10, height - 20};
}

namespace {

// Whether every tip, drawn at `scale` and then moved `stretch` times as far from the centre, is
// inside `area`.
bool allFit(const std::vector<std::pair<Extended, Extended>>& vectors,
            std::pair<std::int64_t, std::int64_t> centre, const TRect& area, const PlotScale& scale,
            Extended stretch = 1) {
  for (const auto& [x, y] : vectors) {
    const std::int64_t tipX = centre.first + Trunc(scale.ToPixels(x) * stretch);
    const std::int64_t tipY = centre.second - Trunc(scale.ToPixels(y) * stretch);
    // Right and bottom are exclusive: a tip exactly on them does not fit.
    if (tipX < area.Left || tipX >= area.Right || tipY < area.Top || tipY >= area.Bottom)
      return false;
  }
  return true;
}

}  // namespace

PlotScale FitScale(const std::vector<std::pair<Extended, Extended>>& vectors,
                   std::pair<std::int64_t, std::int64_t> centre, const TRect& area) {
  PlotScale scale = kLargestFitScale;
  while (!(scale == kSmallestFitScale) && !allFit(vectors, centre, area, scale))
    scale = scale.Smaller();
  // The smallest scale is returned even if some tip still lies outside at it.
  return scale;
}

PlotScale RefitScale(const std::vector<std::pair<Extended, Extended>>& vectors,
                     std::pair<std::int64_t, std::int64_t> centre, const TRect& area,
                     const PlotScale& current) {
  if (!allFit(vectors, centre, area, current)) return FitScale(vectors, centre, area);
  // A larger scale must leave a third more room, so that small changes do not flip the scale back
  // and forth. With 190 pixels to the edge, a tip at 90 units would fit at 2 (180 pixels), but
  // stretched it needs 240, so the scale stays at 1.
  const Extended roomToSpare = Extended{4} / 3;
  PlotScale scale = current;
  while (!(scale == kLargestFitScale) && allFit(vectors, centre, area, scale.Larger(), roomToSpare))
    scale = scale.Larger();
  return scale;
}
