// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/graphics/FloodFill.h"

// The border fill as it was first written, kept as the plain statement of what the fill paints:
// a work list of start pixels, each grown into the widest run of fillable, unvisited pixels on
// its row; a visited byte for every pixel of the bitmap; the runs painted after the scan. Slow,
// and only for comparing the fast fill against it.
inline TRect ReferenceFloodFill(TBitmap& bitmap, std::int64_t x, std::int64_t y, FillRegion region,
                                std::uint32_t rgb) {
  struct Span {
    int y;
    int left;
    int right;  // inclusive
  };
  if (!bitmap.Contains(x, y)) return {};
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  if (!region.Contains(bitmap.Pixel(static_cast<int>(x), static_cast<int>(y)))) return {};

  std::vector<std::uint8_t> visited(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  auto at = [width](int px, int py) {
    return static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(px);
  };
  auto open = [&](int px, int py) {
    return visited[at(px, py)] == 0 && region.Contains(bitmap.Pixel(px, py));
  };

  std::vector<Span> spans;
  std::vector<std::pair<int, int>> work{{static_cast<int>(x), static_cast<int>(y)}};
  while (!work.empty()) {
    const auto [sx, sy] = work.back();
    work.pop_back();
    if (visited[at(sx, sy)] != 0) continue;
    int left = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    int right = sx;
    while (right + 1 < width && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) visited[at(px, sy)] = 1;
    spans.push_back({sy, left, right});
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= height) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool candidate = open(px, ny);
        if (candidate && !inRun) work.emplace_back(px, ny);
        inRun = candidate;
      }
    }
  }

  TRect painted;
  for (const Span& span : spans) {
    for (int px = span.left; px <= span.right; ++px) bitmap.SetPixel(px, span.y, rgb);
    painted.Unite({span.left, span.y, span.right + 1, span.y + 1});
  }
  return painted;
}
