// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/qt/QtConvert.h"
#include "window/PlotInteraction.h"
#include "window/TForm1.h"

namespace {

// The four inputs typed into a new window.
void typeInputs(TForm1& form, const std::array<const char*, 4>& inputs) {
  form.IntensitaA->SetText(inputs[0]);
  form.AngoloA->SetText(inputs[1]);
  form.IntensitaB->SetText(inputs[2]);
  form.AngoloB->SetText(inputs[3]);
}

// One keystroke's worth of work: the whole update cycle of the real window (built off screen,
// not shown) with the given inputs already typed.
void runCycle(benchmark::State& state, const std::array<const char*, 4>& inputs) {
  TForm1 form;
  form.DoCreate();
  typeInputs(form, inputs);
  for (auto _ : state) form.Change(nullptr);
}

void BM_CycleDefaults(benchmark::State& state) {
  runCycle(state, {"120", "20", "80", "60"});
}
BENCHMARK(BM_CycleDefaults)->Name("Cycle/Defaults")->Unit(benchmark::kMicrosecond);

// The largest magnitudes of both signs, at angles that are no multiple of anything round: the
// shafts leave the plot and every text is at its longest.
void BM_CycleExtremes(benchmark::State& state) {
  runCycle(state, {"2147483647", "37", "-2147483648", "-113"});
}
BENCHMARK(BM_CycleExtremes)->Name("Cycle/Extremes")->Unit(benchmark::kMicrosecond);

// Every cycle at new angles: no sine, cosine or arctangent is one computed before, so each is
// worked out in full, correctly rounded. Both angles step through a long run of whole degrees.
void BM_CycleNewAngles(benchmark::State& state) {
  TForm1 form;
  form.DoCreate();
  form.IntensitaA->SetText("120");
  form.IntensitaB->SetText("80");
  std::int64_t step = 0;
  for (auto _ : state) {
    ++step;
    form.AngoloA->SetTextQuietly(std::to_string(step % 100000));
    form.AngoloB->SetTextQuietly(std::to_string(-(step * 7 % 100003)));
    form.Change(nullptr);
  }
}
BENCHMARK(BM_CycleNewAngles)->Name("Cycle/NewAngles")->Unit(benchmark::kMicrosecond);

// The plot drawn again three times as large (a phone's 3 device pixels to a pixel: 1467 x 939),
// with the names on the arrows, as the page asks for it after every keystroke; the first with
// the window's defaults, the second with the shafts leaving the plot.
void drawScaled(benchmark::State& state, const std::array<const char*, 4>& inputs) {
  TForm1 form;
  form.DoCreate();
  form.Interaction().SetLabelArrows(true);
  typeInputs(form, inputs);
  for (auto _ : state) benchmark::DoNotOptimize(form.Anteprima->ScaledPicture(3));
}
void BM_ScaledPictureDefaults(benchmark::State& state) {
  drawScaled(state, {"120", "20", "80", "60"});
}
BENCHMARK(BM_ScaledPictureDefaults)->Name("Scaled/Times3")->Unit(benchmark::kMicrosecond);
void BM_ScaledPictureExtremes(benchmark::State& state) {
  drawScaled(state, {"2147483647", "37", "-2147483648", "-113"});
}
BENCHMARK(BM_ScaledPictureExtremes)->Name("Scaled/Times3Extremes")->Unit(benchmark::kMicrosecond);

// The work no update cycle can skip, done directly: clearing a bitmap of the plot's size with
// std::fill, and setting the texts one cycle with the default inputs sets, in the same order,
// on widgets of the same Qt classes.
void BM_Floor(benchmark::State& state) {
  TForm1 form;
  form.DoCreate();  // the default inputs: records the texts a cycle sets
  struct Target {
    TControl* control;
    bool edit;
  };
  const std::vector<Target> order = {
      {form.Label9, false},  {form.Label10, false}, {form.Label11, false},   {form.Label12, false},
      {form.Label13, false}, {form.Label14, false}, {form.IntensitaS, true}, {form.AngoloS, true},
      {form.Label9, false},  {form.Label10, false}, {form.Label11, false},   {form.Label12, false},
      {form.Label15, false}, {form.Label16, false}, {form.IntensitaD, true}, {form.AngoloD, true},
      {form.Label17, false}};

  QWidget parent;
  std::vector<std::unique_ptr<QLabel>> labels;
  std::vector<std::unique_ptr<QLineEdit>> edits;
  struct Step {
    QLabel* label;
    QLineEdit* edit;
    std::string text;
  };
  std::vector<Step> steps;
  for (const Target& target : order) {
    if (target.edit) {
      edits.push_back(std::make_unique<QLineEdit>(&parent));
      steps.push_back({nullptr, edits.back().get(), target.control->GetText()});
    } else {
      labels.push_back(std::make_unique<QLabel>(&parent));
      labels.back()->setTextFormat(Qt::PlainText);
      steps.push_back({labels.back().get(), nullptr, target.control->GetText()});
    }
  }
  TBitmap bitmap(form.Anteprima->Width(), form.Anteprima->Height());
  const std::uint32_t face = ColorToRGB(clBtnFace);
  for (auto _ : state) {
    std::fill(bitmap.Data(), bitmap.Data() + bitmap.Pixels().size(), face);
    benchmark::ClobberMemory();
    for (const Step& step : steps) {
      if (step.label != nullptr) {
        step.label->setText(toQt(step.text));
      } else {
        step.edit->setText(toQt(step.text));
      }
    }
  }
}
BENCHMARK(BM_Floor)->Name("Floor")->Unit(benchmark::kMicrosecond);

}  // namespace
