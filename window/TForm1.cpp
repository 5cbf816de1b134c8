// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/TForm1.h"

#include <string>

#include "platform/controls/EventBoundary.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "vector/VectorOperations.h"
#include "window/ChangeSummary.h"
#include "window/InputEdits.h"
#include "window/PlotInteraction.h"
#include "window/PlotView.h"
#include "window/Presentation.h"
#include "window/Texts.h"

// Runs the vector calculator's window: Change reads the inputs, runs one update cycle and leaves
// its outcome in m_results, the value that captions, descriptions and presentation are written
// from. Within the cycle runCycle converts the inputs, has the sum, difference and scalar product
// calculated and shown, and passes each arrow to Disegna, which works with PlotView on scale and
// timing. When the cycle ends, OnCycleEnd refreshes what depends on the results. The constructor
// must have built the tools, and FormCreate the vectors, before the first Change.
TForm1::TForm1() : TForm("TForm1") {
  LoadStoredLayout();
  // The captions exist only once the stored layout is loaded, and the steps below use these names.
  // The groups stand in the order a, b, a+b, a-b, which other code indexes by number.
  m_names = {{GroupA->Caption(), GroupB->Caption(), GroupSum->Caption(), GroupDiff->Caption()},
             Label1->Caption(),
             Label2->Caption()};
  m_changeSummary = std::make_unique<ChangeSummary>(m_names);
  nameInputsForAccessibility();
  preparePlotForAccessibility();
  createExplorationTools();
}

TForm1::~TForm1() = default;

void TForm1::nameInputsForAccessibility() {
  // A screen reader announces each edit by its group and the label above it.
  const struct {
    // The label numbers do not follow the edits: in group B, Label5 belongs to the magnitude and
    // Label4 to the angle. Check the pairs here when the layout changes.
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
  // Same order as m_names.groups and kColourWords, since one index serves all three.
  TImage* const swatches[] = {Image1, Image2, Image3, Image4};
  for (std::size_t i = 0; i < 4; ++i)
    swatches[i]->SetAccessibleName(m_names.groups[i] + ", " + kColourWords[i]);

  Anteprima->SetAccessibleName(GroupAnteprima->Caption());
  Anteprima->SetAccessibleHelp(std::string(kPlotShortcut) + Texts::kPlotHelp);
  Anteprima->SetFocusable(true);
  AddShortcut(kPlotShortcut, [this](TControl*) { Anteprima->SetFocus(); });
}

std::string TForm1::TakeChangeSummary() {
  return m_changeSummary->Take(m_results);
}

std::unique_ptr<TVettore> TForm1::SommaVettoriale(const TVettore& a, const TVettore& b) {
  const Combination sum = VectorSum(a, b);
  m_results.a = sum.a;
  m_results.b = sum.b;
  m_results.sum = {sum.result.GetIntensita(), sum.result.GetAngolo(), sum.resultComponents};
  // CaptionsOf formats the whole of m_results, but the difference in it is still that of an
  // earlier calculation at this point. Only the captions of a, b and the sum are therefore set
  // here.
  const ResultCaptions c = CaptionsOf(m_results);
  Label9->SetCaption(c.v1x);
  Label10->SetCaption(c.v1y);
  Label11->SetCaption(c.v2x);
  Label12->SetCaption(c.v2y);
  Label13->SetCaption(c.vsx);
  Label14->SetCaption(c.vsy);
  IntensitaS->SetText(c.sumMagnitude);
  AngoloS->SetText(c.sumAngle);
  return std::make_unique<TVettore>(sum.result);
}

// Works as SommaVettoriale does, for a-b. It writes a and b again, so it can be called on its own.
std::unique_ptr<TVettore> TForm1::DifferenzaVettoriale(const TVettore& a, const TVettore& b) {
  const Combination difference = VectorDifference(a, b);
  m_results.a = difference.a;
  m_results.b = difference.b;
  m_results.difference = {difference.result.GetIntensita(), difference.result.GetAngolo(),
                          difference.resultComponents};
  const ResultCaptions c = CaptionsOf(m_results);
  Label9->SetCaption(c.v1x);
  Label10->SetCaption(c.v1y);
  Label11->SetCaption(c.v2x);
  Label12->SetCaption(c.v2y);
  Label15->SetCaption(c.vdx);
  Label16->SetCaption(c.vdy);
  IntensitaD->SetText(c.differenceMagnitude);
  AngoloD->SetText(c.differenceAngle);
  return std::make_unique<TVettore>(difference.result);
}

// m_results keeps the product as Extended, and the caption is written from that; only the returned
// value is narrowed to double.
double TForm1::ProdottoScalare(const TVettore& a, const TVettore& b) {
  m_results.scalarProduct = ScalarProduct(a, b);
  Label17->SetCaption(ScalarCaption(m_results.scalarProduct));
  return static_cast<double>(m_results.scalarProduct);
}

// Changes neither m_results nor a label; the caller owns the new vector.
std::unique_ptr<TVettore> TForm1::ProdottoConst(const TVettore& v, double k) {
  return std::make_unique<TVettore>(ConstantProduct(v, k));
}

void TForm1::ProdottoVettoriale() {}

void TForm1::FormCreate(TControl*) {
  // runCycle writes through these pointers, so they must exist before the Change below.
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
    // An fsBorder fill spreads from the corner until it meets pixels of the given colour. Since
    // that is also the brush's colour, it stops only at what is already painted so.
    canvas.FloodFill(0, 0, s.colour, TFillStyle::fsBorder);
  }
  Change(this);
  TakeChangeSummary();  // what the window starts with is not news
}

void TForm1::FormResize(TControl*) {}

void TForm1::Change(TControl*) {
  m_results.inputs = {IntensitaA->Text(), AngoloA->Text(), IntensitaB->Text(), AngoloB->Text()};
  // Starts from the earliest outcome, a stop at a for an empty field. The early returns of
  // runCycle set no stop themselves and rely on this; stage moves on only as the cycle does.
  m_results.stage = CycleStage::VectorA;
  m_results.stop = CycleStop::EmptyField;
  m_plotView->BeginCycle();
  try {
    runCycle();
  } catch (...) {
    // Set before EndCycle, because OnCycleEnd writes the plot's description from it.
    m_results.stop = CycleStop::NotAnInteger;
    // A conversion error stops the cycle where it is; the plot and its description still show
    // how far it got, then the error goes on to the event boundary. An error while ending the
    // cycle is reported on its own, before it.
    try {
      m_plotView->EndCycle();
    } catch (...) {
      // Handled here so that it does not replace the first error: once this inner handler is left,
      // the throw below passes on the one from runCycle.
      HandleEventException(std::current_exception());
    }
    throw;
  }
  // Outside the try, so that an error in ending the cycle is not recorded as a bad number and the
  // cycle is not ended twice.
  m_plotView->EndCycle();
}

void TForm1::runCycle() {
  // Returns before the canvas is touched, so the plot keeps its earlier picture, as
  // PlotDescription then says.
  if (IntensitaA->Text().empty() || AngoloA->Text().empty()) return;

  TCanvas& canvas = Anteprima->Canvas();
  canvas.Brush.Color = clBtnFace;
  canvas.Brush.Style = TBrushStyle::bsSolid;
  // The raw system colour value matches no pixel, so this clears the whole plot.
  canvas.FloodFill(0, 0, clInactiveBorder, TFillStyle::fsBorder);
  PlotFigure& picture = m_plotView->Picture();
  // The recorded picture starts over together with the canvas, with the same background. From here
  // each line drawn must also be recorded, or the plot painted at another size would lack it.
  picture.Restart(canvas.Brush.Color);
  const int w = Anteprima->Width();
  const int h = Anteprima->Height();
  canvas.Pen.Color = clBlack;
  const auto axis = [&](const PlotFigure::Line& line) {
    canvas.MoveTo(line.x0, line.y0);
    canvas.LineTo(line.x1, line.y1);
    picture.AddAxis(line, canvas.Pen.Color);
  };
  // Halves are whole numbers, as in Disegna and PlotView::Centre, so the axes cross exactly where
  // the arrows start: a width of 201 gives 100 in all three.
  axis({0, h / 2, w, h / 2});
  axis({w / 2, 0, w / 2, h});

  // StrToInt throws on text that is not an integer, which leaves the cycle here with the axes
  // drawn and no arrow.
  VettoreA->SetIntensita(StrToInt(IntensitaA->Text()));
  VettoreA->SetAngolo(StrToInt(AngoloA->Text()));
  Disegna(*VettoreA, *Anteprima, clGreen);
  // Moved on only after a is handed over for drawing, so that whatever stops the cycle from here
  // on is put down to b.
  m_results.stage = CycleStage::VectorB;

  if (IntensitaB->Text().empty() || AngoloB->Text().empty()) return;
  VettoreB->SetIntensita(StrToInt(IntensitaB->Text()));
  VettoreB->SetAngolo(StrToInt(AngoloB->Text()));

  // Both are calculated before b is drawn. The assignments free the vectors of the previous cycle.
  VettoreS = SommaVettoriale(*VettoreA, *VettoreB);
  VettoreD = DifferenzaVettoriale(*VettoreA, *VettoreB);

  // Keep this order, after a: PlotView names the tips by their position, as a, b, a+b, a-b.
  Disegna(*VettoreB, *Anteprima, clBlue);
  Disegna(*VettoreS, *Anteprima, clRed);
  Disegna(*VettoreD, *Anteprima, clWhite);
  ProdottoScalare(*VettoreA, *VettoreB);
  // Set last, so an error in any step above leaves the cycle marked as stopped.
  m_results.stage = CycleStage::Complete;
  m_results.stop = CycleStop::None;
}

// At "Fit Vectors" this usually runs twice for an arrow: the first call only hands it to Defer,
// the second comes from EndCycle, when Defer refuses and the arrow is drawn.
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
  // Canvas y grows downwards, so the offset is subtracted: with cy 150, a tip 107 up lies at 43.
  const std::int64_t tipY = cy - tip.y;
  m_plotView->Drawn(image, tipX, tipY);
  PlotFigure::Arrow arrow{{cx, cy, tipX, tipY}, {}, colour};
  canvas.MoveTo(cx, cy);
  canvas.LineTo(tipX, tipY);

  const std::int64_t angle = v.GetAngolo();
  canvas.MoveTo(tipX, tipY);
  // The two barbs are 10 pixels long at any scale and point back from the tip, 30 degrees to
  // either side of the shaft. For an angle of 10, u is 40 degrees and the first ends at tipX - 7,
  // tipY + 6; w is 160 degrees and the second ends at tipX - 9, tipY - 3, all truncated towards
  // zero.
  const Extended u = DegToRad(angle + 30);
  arrow.heads[0] = {tipX, tipY, tipX + Trunc(Cos(u) * -10), tipY - Trunc(Sin(u) * -10)};
  canvas.LineTo(arrow.heads[0].x1, arrow.heads[0].y1);

  canvas.MoveTo(tipX, tipY);
  const Extended w = DegToRad(angle + 180 - 30);
  arrow.heads[1] = {tipX, tipY, tipX + Trunc(Cos(w) * 10), tipY - Trunc(Sin(w) * 10)};
  canvas.LineTo(arrow.heads[1].x1, arrow.heads[1].y1);
  // Only arrows on the plot belong to its recorded picture; one drawn on another image is left
  // out.
  if (&image == Anteprima) m_plotView->Picture().AddArrow(arrow);
}

void TForm1::createExplorationTools() {
  m_plotView = std::make_unique<PlotView>(
      *Anteprima, [this](TVettore& v, TColor colour) { Disegna(v, *Anteprima, colour); });
  m_inputEdits =
      std::make_unique<InputEdits>(Inputs(), [this](const std::string& text) { Announce(text); });
  m_presentation =
      std::make_unique<Presentation>(*this, *Anteprima, GroupAnteprima->Caption(), m_results);
  // Comes after the view and the presentation because it is given both. Through the callback it
  // can start a full update cycle of the window.
  m_plotInteraction = std::make_unique<PlotInteraction>(
      PlotInteraction::Window{*this, *Anteprima, Inputs(), [this] { Change(this); }, m_results,
                              m_names},
      *m_plotView, *m_presentation);
  // The plot's description says how the cycle ended; it is written once, when it has.
  m_plotView->OnCycleEnd = [this] {
    m_inputEdits->UpdateMarks();
    Anteprima->SetAccessibleDescription(PlotDescription(m_results, m_names));
    m_presentation->Update();
    m_typingPause->Start(kTypingPauseMs);
  };
  // Once typing rests, what it changed is told once.
  m_typingPause = std::make_unique<TTimer>();
  m_typingPause->OnTimer = [this](TControl*) {
    const std::string summary = TakeChangeSummary();
    // An empty summary means there is nothing to tell, so the screen reader is not interrupted.
    if (!summary.empty()) Announce(summary);
  };
}
