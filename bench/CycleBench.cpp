#include <benchmark/benchmark.h>

#include <string>

#include "window/TForm1.h"

namespace {

// One keystroke's worth of work: the whole update cycle with the given magnitude for a and b.
void BM_ChangeCycle(benchmark::State& state) {
  TForm1 form;
  form.DoCreate();
  form.IntensitaA->SetText(std::to_string(state.range(0)));
  form.IntensitaB->SetText(std::to_string(state.range(0)));
  for (auto _ : state) form.Change(nullptr);
}
BENCHMARK(BM_ChangeCycle)->Arg(100)->Arg(2147483647)->Unit(benchmark::kMicrosecond);

}  // namespace
