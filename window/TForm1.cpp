// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/TForm1.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/controls/EventBoundary.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "window/InputEdits.h"
#include "window/PlotInteraction.h"
#include "window/PlotView.h"
#include "window/Presentation.h"
#include "window/Texts.h"

struct TForm1::ResultTargets {
  TLabel* x;
  const char* xPrefix;
  TLabel* y;
  const char* yPrefix;
  TEdit* intensita;
  TEdit* angolo;
};

TForm1::TForm1() : TForm("TForm1") {
  LoadStoredLayout();
  nameInputsForAccessibility();
  preparePlotForAccessibility();
  createExplorationTools();
}

TForm1::~TForm1() = default;

void TForm1::nameInputsForAccessibility() {
  // A screen reader announces each edit by its group and the label above it.
  const struct {
    TEdit* edit;
    TGroupBox* group;
    TLabel* label;
  } names[] = {{IntensitaA, GroupA, Label1},    {AngoloA, GroupA, Label2},
               {IntensitaB, GroupB, Label5},    {AngoloB, GroupB, Label4},
               {IntensitaS, GroupSum, Label6},  {AngoloS, GroupSum, Label3},
               {IntensitaD, GroupDiff, Label8}, {AngoloD, GroupDiff, Label7}};
  for (const auto& name : names)
    name.edit->SetAccessibleName(name.group->Caption() + ", " + name.label->Caption());
}

// The key that brings the focus to the plot.
constexpr const char* kPlotShortcut = "Alt+G";
using Texts::kColourWords;

void TForm1::preparePlotForAccessibility() {
  TImage* const swatches[] = {Image1, Image2, Image3, Image4};
  const TGroupBox* const groups[] = {GroupA, GroupB, GroupSum, GroupDiff};
  for (int i = 0; i < 4; ++i)
    swatches[i]->SetAccessibleName(groups[i]->Caption() + ", " + kColourWords[i]);

  Anteprima->SetAccessibleName(GroupAnteprima->Caption());
  Anteprima->SetAccessibleHelp(std::string(kPlotShortcut) + Texts::kPlotHelp);
  Anteprima->SetFocusable(true);
  AddShortcut(kPlotShortcut, [this](TControl*) { Anteprima->SetFocus(); });
}

std::string TForm1::describeResults() const {
  using namespace Texts;
  return GroupSum->Caption() + ", " + kColourWords[2] + ": " + kMagnitude + IntensitaS->Text() +
         ", " + kAngle + AngoloS->Text() + ", " + Label13->Caption() + ", " + Label14->Caption() +
         ". " + GroupDiff->Caption() + ", " + kColourWords[3] + ": " + kMagnitude +
         IntensitaD->Text() + ", " + kAngle + AngoloD->Text() + ", " + Label15->Caption() + ", " +
         Label16->Caption() + ". " + Label17->Caption() + ".";
}

// Called once the cycle has ended, however it ended: `stage` is the last stage the cycle
// reached, since a conversion error or an empty input leaves it between two stages.
void TForm1::describePlot(CycleStage stage) {
  using namespace Texts;
  std::string text;
  if (stage == CycleStage::Complete) {
    text = GroupA->Caption() + ", " + kColourWords[0] + ": " + kMagnitude + IntensitaA->Text() +
           ", " + kAngle + AngoloA->Text() + ", " + Label9->Caption() + ", " + Label10->Caption() +
           ". " + GroupB->Caption() + ", " + kColourWords[1] + ": " + kMagnitude +
           IntensitaB->Text() + ", " + kAngle + AngoloB->Text() + ", " + Label11->Caption() + ", " +
           Label12->Caption() + ". " + describeResults();
  } else {
    const bool isA = stage == CycleStage::VectorA;
    const bool empty = (isA ? IntensitaA : IntensitaB)->Text().empty() ||
                       (isA ? AngoloA : AngoloB)->Text().empty();
    text = stopReason(stage) + kPlotIs +
           (isA ? (empty ? kPlotUnchanged : kPlotAxesOnly) : kPlotAxesAndA) + kPreviousResults +
           describeResults();
  }
  Anteprima->SetAccessibleDescription(text);
}

std::string TForm1::stopReason(CycleStage stage) const {
  const bool isA = stage == CycleStage::VectorA;
  const TEdit* intensita = isA ? IntensitaA : IntensitaB;
  const TEdit* angolo = isA ? AngoloA : AngoloB;
  const bool empty = intensita->Text().empty() || angolo->Text().empty();
  return Texts::kStopped + (isA ? GroupA : GroupB)->Caption() +
         (empty ? Texts::kHasEmptyField : Texts::kNotValid);
}

std::string ResultValue(const TLabel& label) {
  const std::string caption = label.Caption();
  const std::size_t equals = caption.find(" = ");
  if (equals == std::string::npos) return {};
  const std::size_t first = caption.find_first_not_of(' ', equals + 3);
  return first == std::string::npos ? std::string() : caption.substr(first);
}

std::string TForm1::TakeChangeSummary() {
  if (m_cycleStage != CycleStage::Complete) {
    std::string stop = stopReason(m_cycleStage);
    if (stop == m_toldStop) return {};
    m_toldStop = stop;
    return stop;
  }
  // Once the calculation runs again after a stop, every result is told anew.
  if (!m_toldStop.empty()) m_toldResults = {};
  m_toldStop.clear();
  // The scalar product as it is said in Italian: the number alone, with a decimal comma.
  std::string scalar = ResultValue(*Label17);
  std::replace(scalar.begin(), scalar.end(), '.', ',');
  const std::array<std::string, 3> results = {
      Texts::kSumName + IntensitaS->Text() + ", " + AngoloS->Text() + Texts::kDegrees,
      Texts::kDifferenceName + IntensitaD->Text() + ", " + AngoloD->Text() + Texts::kDegrees,
      Texts::kScalarProduct + scalar};
  std::string summary;
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i] == m_toldResults[i]) continue;
    summary += (summary.empty() ? "" : "; ") + results[i];
    m_toldResults[i] = results[i];
  }
  return summary;
}

std::unique_ptr<TVettore> TForm1::combine(const TVettore& a, const TVettore& b, bool difference,
                                          const ResultTargets& targets) {
  auto r = std::make_unique<TVettore>();
  const auto [ax, ay] = a.UntruncatedComponents();
  const auto [bx, by] = b.UntruncatedComponents();

  Label9->SetCaption("V1x = " + IntToStr(Trunc(ax)));
  Label10->SetCaption("V1y = " + IntToStr(Trunc(ay)));
  Label11->SetCaption("V2x = " + IntToStr(Trunc(bx)));
  Label12->SetCaption("V2y = " + IntToStr(Trunc(by)));

  const Extended sx = difference ? ax - bx : ax + bx;
  const Extended sy = difference ? ay - by : ay + by;
  r->SetIntensita(Low32(Trunc(Sqrt(sx * sx + sy * sy))));
  r->SetAngolo(Low32(Trunc(ArcTan2(sy, sx) * RadToDegFactor)));

  // Recomputed from the truncated magnitude and angle, so they may differ from trunc(sx, sy).
  const TComponenti c = r->Componenti();
  targets.x->SetCaption(targets.xPrefix + IntToStr(c.x));
  targets.y->SetCaption(targets.yPrefix + IntToStr(c.y));
  targets.intensita->SetText(IntToStr(r->GetIntensita()));
  targets.angolo->SetText(IntToStr(r->GetAngolo()));
  return r;
}

std::unique_ptr<TVettore> TForm1::SommaVettoriale(const TVettore& a, const TVettore& b) {
  return combine(a, b, false, {Label13, "Vsx = ", Label14, "Vsy = ", IntensitaS, AngoloS});
}

std::unique_ptr<TVettore> TForm1::DifferenzaVettoriale(const TVettore& a, const TVettore& b) {
  return combine(a, b, true, {Label15, "Vdx = ", Label16, "Vdy = ", IntensitaD, AngoloD});
}

double TForm1::ProdottoScalare(const TVettore& a, const TVettore& b) {
  // Both formed exactly in 64 bits: |a||b| <= 2^62, |angle a - angle b| < 2^33.
  const std::int64_t p =
      std::llabs(std::int64_t{a.GetIntensita()}) * std::llabs(std::int64_t{b.GetIntensita()});
  const std::int64_t d = std::llabs(std::int64_t{a.GetAngolo()} - b.GetAngolo());
  const Extended value = static_cast<Extended>(p) * Cos(DegToRad(d));
  Label17->SetCaption("a Scalar b = " + FormatFixed(value));
  return static_cast<double>(value);
}

std::unique_ptr<TVettore> TForm1::ProdottoConst(const TVettore& v, double k) {
  auto r = std::make_unique<TVettore>();
  r->SetIntensita(Low32(Trunc(v.GetIntensita() * static_cast<Extended>(k))));
  r->SetAngolo(v.GetAngolo());
  return r;
}

void TForm1::ProdottoVettoriale() {}

void TForm1::FormCreate(TControl*) {
  VettoreA = std::make_unique<TVettore>();
  VettoreB = std::make_unique<TVettore>();
  VettoreS = std::make_unique<TVettore>();
  VettoreD = std::make_unique<TVettore>();
  const struct {
    TImage* swatch;
    TColor colour;
  } swatches[] = {{Image1, clGreen}, {Image2, clBlue}, {Image3, clRed}, {Image4, clWhite}};
  for (const auto& s : swatches) {
    TCanvas& canvas = s.swatch->Canvas();
    canvas.Brush.Color = s.colour;
    canvas.FloodFill(0, 0, s.colour, TFillStyle::fsBorder);
  }
  Change(this);
  TakeChangeSummary();  // what the window starts with is not news
}

void TForm1::FormResize(TControl*) {}

void TForm1::Change(TControl*) {
  m_cycleStage = CycleStage::VectorA;
  m_plotView->BeginCycle();
  try {
    runCycle();
  } catch (...) {
    // A conversion error stops the cycle where it is; the plot and its description still show
    // how far it got, then the error goes on to the event boundary. An error while ending the
    // cycle is reported on its own, before it.
    try {
      m_plotView->EndCycle();
    } catch (...) {
      HandleEventException(std::current_exception());
    }
    throw;
  }
  m_plotView->EndCycle();
}

void TForm1::runCycle() {
  if (IntensitaA->Text().empty() || AngoloA->Text().empty()) return;

  TCanvas& canvas = Anteprima->Canvas();
  canvas.Brush.Color = clBtnFace;
  canvas.Brush.Style = TBrushStyle::bsSolid;
  // The raw system colour value matches no pixel, so this clears the whole plot.
  canvas.FloodFill(0, 0, clInactiveBorder, TFillStyle::fsBorder);
  const int w = Anteprima->Width();
  const int h = Anteprima->Height();
  canvas.Pen.Color = clBlack;
  canvas.MoveTo(0, h / 2);
  canvas.LineTo(w, h / 2);
  canvas.MoveTo(w / 2, 0);
  canvas.LineTo(w / 2, h);

  VettoreA->SetIntensita(StrToInt(IntensitaA->Text()));
  VettoreA->SetAngolo(StrToInt(AngoloA->Text()));
  Disegna(*VettoreA, *Anteprima, clGreen);
  m_cycleStage = CycleStage::VectorB;

  if (IntensitaB->Text().empty() || AngoloB->Text().empty()) return;
  VettoreB->SetIntensita(StrToInt(IntensitaB->Text()));
  VettoreB->SetAngolo(StrToInt(AngoloB->Text()));

  VettoreS = SommaVettoriale(*VettoreA, *VettoreB);
  VettoreD = DifferenzaVettoriale(*VettoreA, *VettoreB);

  Disegna(*VettoreB, *Anteprima, clBlue);
  Disegna(*VettoreS, *Anteprima, clRed);
  Disegna(*VettoreD, *Anteprima, clWhite);
  ProdottoScalare(*VettoreA, *VettoreB);
  m_cycleStage = CycleStage::Complete;
}

void TForm1::Disegna(TVettore& v, TImage& image, TColor colour) {
  if (m_plotView->Defer(v, image, colour)) return;  // drawn at the cycle's end, to fit
  // Every coordinate is a 64-bit sum, so no magnitude or angle can overflow it; the canvas
  // clips what falls outside the plot.
  const std::int64_t cx = image.Width() / 2;
  const std::int64_t cy = image.Height() / 2;
  const TComponenti c = v.Componenti();
  const PlotView::Offset tip = m_plotView->Tip(v, image, c);  // c itself at "Actual Size"
  TCanvas& canvas = image.Canvas();
  canvas.Pen.Color = colour;

  const std::int64_t tipX = cx + tip.x;
  const std::int64_t tipY = cy - tip.y;
  m_plotView->Drawn(image, tipX, tipY);
  canvas.MoveTo(cx, cy);
  canvas.LineTo(tipX, tipY);

  const std::int64_t angle = v.GetAngolo();
  canvas.MoveTo(tipX, tipY);
  const Extended u = DegToRad(angle + 30);
  canvas.LineTo(tipX + Trunc(Cos(u) * -10), tipY - Trunc(Sin(u) * -10));

  canvas.MoveTo(tipX, tipY);
  const Extended w = DegToRad(angle + 180 - 30);
  canvas.LineTo(tipX + Trunc(Cos(w) * 10), tipY - Trunc(Sin(w) * 10));
}

void TForm1::createExplorationTools() {
  m_plotView = std::make_unique<PlotView>(
      *Anteprima, [this](TVettore& v, TColor colour) { Disegna(v, *Anteprima, colour); });
  m_inputEdits = std::make_unique<InputEdits>(*this);
  m_plotInteraction = std::make_unique<PlotInteraction>(*this, *m_plotView);
  // The plot's description says how the cycle ended; it is written once, when it has.
  m_plotView->OnCycleEnd = [this] {
    m_inputEdits->UpdateMarks();
    describePlot(m_cycleStage);
    m_plotInteraction->GetPresentation().Update();
    m_typingPause->Start(kTypingPauseMs);
  };
  // Once typing rests, what it changed is told once.
  m_typingPause = std::make_unique<TTimer>();
  m_typingPause->OnTimer = [this](TControl*) {
    const std::string summary = TakeChangeSummary();
    if (!summary.empty()) Announce(summary);
  };
}
