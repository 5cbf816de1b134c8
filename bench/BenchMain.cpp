// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks run with one application on Qt's offscreen platform, like the widget tests.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/controls/TApplication.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  TApplication application(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
