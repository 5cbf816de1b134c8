// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include "platform/controls/qt/BitmapImage.h"
#include "platform/graphics/Line.h"
#include "platform/graphics/Png.h"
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

// A picture like the plot: the light grey ground, the axes and four arrows' shafts.
TBitmap plotLike() {
  TBitmap bitmap(489, 313);
  std::fill(bitmap.Data(), bitmap.Data() + bitmap.Pixels().size(), 0xF0F0F0u);
  DrawLine(bitmap, 0, 156, 488, 156, 0x000000);
  DrawLine(bitmap, 244, 0, 244, 312, 0x000000);
  DrawLine(bitmap, 244, 156, 350, 60, 0x0000FF);
  DrawLine(bitmap, 244, 156, 120, 40, 0x00FF00);
  DrawLine(bitmap, 244, 156, 226, 0, 0xFF0000);
  DrawLine(bitmap, 244, 156, 470, 176, 0xFFFFFF);
  return bitmap;
}

// The plot saved as PNG by our encoder, as every picture saved, copied or written by the
// snapshot tool is; and by Qt's, the yardstick.
void BM_PlotPng(benchmark::State& state) {
  const TBitmap bitmap = plotLike();
  for (auto _ : state) benchmark::DoNotOptimize(EncodePng(bitmap));
}
BENCHMARK(BM_PlotPng)->Name("Png/Plot")->Unit(benchmark::kMicrosecond);

void BM_PlotPngQt(benchmark::State& state) {
  // As the program once saved it: a colour table, zlib's fastest level that packs.
  const QImage image = ToQImage(plotLike());
  const QImage indexed = image.convertToFormat(
      QImage::Format_Indexed8, {qRgb(0xF0, 0xF0, 0xF0), qRgb(0, 0, 0), qRgb(0xFF, 0, 0),
                                qRgb(0, 0xFF, 0), qRgb(0, 0, 0xFF), qRgb(0xFF, 0xFF, 0xFF)});
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setCompression(20);
    writer.write(indexed);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_PlotPngQt)->Name("Png/PlotQt")->Unit(benchmark::kMicrosecond);

}  // namespace
