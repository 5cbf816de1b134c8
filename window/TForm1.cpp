#include "window/TForm1.h"

#include <cstdlib>
#include <string>

#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "window/InputEdits.h"
#include "window/PlotInteraction.h"
#include "window/PlotView.h"
#include "window/ZarventoLayout.h"

struct TForm1::ResultTargets {
  TLabel* x;
  const char* xPrefix;
  TLabel* y;
  const char* yPrefix;
  TEdit* intensita;
  TEdit* angolo;
};

TForm1::TForm1() : TForm("TForm1") {
  BindControl("GroupA", GroupA);
  BindControl("Label1", Label1);
  BindControl("Label2", Label2);
  BindControl("Image1", Image1);
  BindControl("IntensitaA", IntensitaA);
  BindControl("AngoloA", AngoloA);
  BindControl("GroupB", GroupB);
  BindControl("Label4", Label4);
  BindControl("Label5", Label5);
  BindControl("Image2", Image2);
  BindControl("AngoloB", AngoloB);
  BindControl("IntensitaB", IntensitaB);
  BindControl("GroupSum", GroupSum);
  BindControl("Label3", Label3);
  BindControl("Label6", Label6);
  BindControl("Image3", Image3);
  BindControl("AngoloS", AngoloS);
  BindControl("IntensitaS", IntensitaS);
  BindControl("GroupDiff", GroupDiff);
  BindControl("Label7", Label7);
  BindControl("Label8", Label8);
  BindControl("Image4", Image4);
  BindControl("AngoloD", AngoloD);
  BindControl("IntensitaD", IntensitaD);
  BindControl("GroupAnteprima", GroupAnteprima);
  BindControl("Anteprima", Anteprima);
  BindControl("Label12", Label12);
  BindControl("Label9", Label9);
  BindControl("Label10", Label10);
  BindControl("Label11", Label11);
  BindControl("Label13", Label13);
  BindControl("Label14", Label14);
  BindControl("Label15", Label15);
  BindControl("Label16", Label16);
  BindControl("Label17", Label17);
  BindHandler("FormCreate", [this](TControl* sender) { FormCreate(sender); });
  BindHandler("FormResize", [this](TControl* sender) { FormResize(sender); });
  BindHandler("Change", [this](TControl* sender) { Change(sender); });
  LoadLayout(kZarventoLayout);
  nameInputsForAccessibility();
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

std::unique_ptr<TVettore> TForm1::combine(const TVettore& a, const TVettore& b, bool difference,
                                          const ResultTargets& targets) {
  auto r = std::make_unique<TVettore>();
  const Extended ta = DegToRad(a.GetAngolo());
  const Extended ax = Cos(ta) * a.GetIntensita();
  const Extended ay = Sin(ta) * a.GetIntensita();
  const Extended tb = DegToRad(b.GetAngolo());
  const Extended bx = Cos(tb) * b.GetIntensita();
  const Extended by = Sin(tb) * b.GetIntensita();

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
}

void TForm1::FormResize(TControl*) {}

void TForm1::Change(TControl*) {
  const PlotView::Cycle cycle = m_plotView->BeginCycle();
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

  if (IntensitaB->Text().empty() || AngoloB->Text().empty()) return;
  VettoreB->SetIntensita(StrToInt(IntensitaB->Text()));
  VettoreB->SetAngolo(StrToInt(AngoloB->Text()));

  VettoreS = SommaVettoriale(*VettoreA, *VettoreB);
  VettoreD = DifferenzaVettoriale(*VettoreA, *VettoreB);

  Disegna(*VettoreB, *Anteprima, clBlue);
  Disegna(*VettoreS, *Anteprima, clRed);
  Disegna(*VettoreD, *Anteprima, clWhite);
  ProdottoScalare(*VettoreA, *VettoreB);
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
  m_plotView->OnCycleEnd = [this] { m_inputEdits->UpdateMarks(); };
}
