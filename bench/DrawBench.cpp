// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "platform/controls/qt/BitmapImage.h"
#include "platform/graphics/Line.h"
#include "platform/graphics/TCanvas.h"

namespace {

// A shaft from the plot's centre at 35 degrees, of the given magnitude: the cost must not grow
// with the magnitude once the line leaves the plot.
void BM_ShaftOnPlot(benchmark::State& state) {
  TBitmap bitmap(489, 313);
  const std::int64_t magnitude = state.range(0);
  const auto dx =
      static_cast<std::int64_t>(static_cast<long double>(magnitude) * 0.8191520442889918L);
  const auto dy =
      static_cast<std::int64_t>(static_cast<long double>(magnitude) * 0.5735764363510462L);
  for (auto _ : state) {
    benchmark::DoNotOptimize(DrawLine(bitmap, 244, 156, 244 + dx, 156 - dy, 0xFF0000));
  }
}
BENCHMARK(BM_ShaftOnPlot)->Arg(100)->Arg(1000)->Arg(2147483647);

// The plot turned into Qt's image, as on every repaint after a change.
void BM_PlotToQImage(benchmark::State& state) {
  TBitmap bitmap(489, 313);
  std::uint32_t colour = 1;
  std::uint32_t* pixels = bitmap.Data();
  for (std::size_t i = 0; i < bitmap.Pixels().size(); ++i) {
    colour = colour * 1664525u + 1013904223u;
    pixels[i] = colour & 0xFFFFFFu;
  }
  for (auto _ : state) benchmark::DoNotOptimize(ToQImage(bitmap));
  state.SetItemsProcessed(state.iterations() * bitmap.Width() * bitmap.Height());
}
BENCHMARK(BM_PlotToQImage)->Name("Draw/PlotToQImage")->Unit(benchmark::kMicrosecond);

}  // namespace
