// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/graphics/FloodFill.h"
#include "platform/graphics/TCanvas.h"

namespace {

constexpr int kPlotWidth = 489;
constexpr int kPlotHeight = 313;

// Clearing the plot as the update cycle does it: a border fill from the corner with a raw
// system colour, which matches no pixel, so every pixel is painted.
void BM_ClearFloodFill(benchmark::State& state) {
  TBitmap bitmap(kPlotWidth, kPlotHeight);
  TCanvas canvas(bitmap);
  canvas.Brush.Color = clBtnFace;
  for (auto _ : state) {
    canvas.FloodFill(0, 0, clInactiveBorder, TFillStyle::fsBorder);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPlotWidth * kPlotHeight);
}
BENCHMARK(BM_ClearFloodFill)->Name("Clear/FloodFill")->Unit(benchmark::kMicrosecond);

// The same pixels written with std::fill in vector stores (this file is built at -O3): the
// least any clearing can do.
void BM_ClearPlainFill(benchmark::State& state) {
  TBitmap bitmap(kPlotWidth, kPlotHeight);
  const std::uint32_t face = ColorToRGB(clBtnFace);
  for (auto _ : state) {
    std::fill(bitmap.Data(), bitmap.Data() + bitmap.Pixels().size(), face);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPlotWidth * kPlotHeight);
}
BENCHMARK(BM_ClearPlainFill)->Name("Clear/PlainFill")->Unit(benchmark::kMicrosecond);

// A bitmap tiled with small closed rings (4 x 4 with a 2 x 2 hole, 2-pixel corridors between
// them): the fill from the corner winds through every corridor and around every ring, and
// leaves the holes alone. Arguments: the width and height; items are the pixels painted, so
// a fill linear in what it paints shows the same rate at both sizes (both small enough for the
// processor's second-level cache, so that the comparison is of the work, not of the memory).
void BM_FillMaze(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  TBitmap maze(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int cx = x % 6;
      const int cy = y % 6;
      const bool inRing = cx >= 1 && cx <= 4 && cy >= 1 && cy <= 4;
      const bool inHole = cx >= 2 && cx <= 3 && cy >= 2 && cy <= 3;
      if (inRing && !inHole) maze.SetPixel(x, y, 0x000000);
    }
  const FillRegion region{FillRegion::Kind::UpToBorder, 0x000000};
  TBitmap once = maze;
  FloodFill(once, 0, 0, region, 0x00FF00);
  const auto painted = std::count(once.Pixels().begin(), once.Pixels().end(), 0x00FF00u);
  // Alternate two brushes so that every iteration paints the corridors afresh.
  std::uint32_t brush = 0x00FF00;
  for (auto _ : state) {
    brush ^= 0x0000FF;
    benchmark::DoNotOptimize(FloodFill(maze, 0, 0, region, brush));
  }
  state.SetItemsProcessed(state.iterations() * painted);
}
BENCHMARK(BM_FillMaze)
    ->Name("Fill/Maze")
    ->Args({kPlotWidth / 2, kPlotHeight / 2})
    ->Args({kPlotWidth, kPlotHeight})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
