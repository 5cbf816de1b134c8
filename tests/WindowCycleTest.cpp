// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

#include "tests/CaseName.h"
#include "tests/WindowFixture.h"
#include "window/ResultTexts.h"

namespace {

struct Point {
  int x;
  int y;
};

TEST_F(WindowTest, StartShowsTheDefaultExample) {
  EXPECT_EQ(form->IntensitaA->Text(), "120");
  EXPECT_EQ(form->AngoloA->Text(), "20");
  EXPECT_EQ(form->IntensitaB->Text(), "80");
  EXPECT_EQ(form->AngoloB->Text(), "60");
  EXPECT_EQ(form->Label9->Caption(), "V1x = 112");
  EXPECT_EQ(form->Label10->Caption(), "V1y = 41");
  // 80 x cos 60 deg computes just under 40.
  EXPECT_EQ(form->Label11->Caption(), "V2x = 39");
  EXPECT_EQ(form->Label12->Caption(), "V2y = 69");
  EXPECT_EQ(form->Label13->Caption(), "Vsx = 154");
  EXPECT_EQ(form->Label14->Caption(), "Vsy = 107");
  EXPECT_EQ(form->Label15->Caption(), "Vdx = 72");
  EXPECT_EQ(form->Label16->Caption(), "Vdy = -27");
  EXPECT_EQ(form->IntensitaS->Text(), "188");
  EXPECT_EQ(form->AngoloS->Text(), "35");
  EXPECT_EQ(form->IntensitaD->Text(), "78");
  EXPECT_EQ(form->AngoloD->Text(), "339");
  EXPECT_EQ(form->Label17->Caption(), "a Scalar b =    7354.03");
  EXPECT_TRUE(errors.empty());
}

TEST_F(WindowTest, VectorsHoldTheInputsAndResults) {
  EXPECT_EQ(form->VettoreA->GetIntensita(), 120);
  EXPECT_EQ(form->VettoreB->GetAngolo(), 60);
  EXPECT_EQ(form->VettoreS->GetIntensita(), 188);
  EXPECT_EQ(form->VettoreD->GetAngolo(), 339);
}

struct CycleCase {
  const char* name;
  const char* inputs[4];
  const char* components[8];  // Label9..Label16 after their prefixes
  const char* results[4];     // IntensitaS, AngoloS, IntensitaD, AngoloD
  const char* scalar;         // the 10-character field after "a Scalar b = "
};

class CycleTest : public WindowTest, public testing::WithParamInterface<CycleCase> {};

TEST_P(CycleTest, WritesEveryResult) {
  const CycleCase& c = GetParam();
  setInputs(c.inputs[0], c.inputs[1], c.inputs[2], c.inputs[3]);
  ASSERT_TRUE(errors.empty()) << errors.front();
  TLabel* labels[] = {form->Label9,  form->Label10, form->Label11, form->Label12,
                      form->Label13, form->Label14, form->Label15, form->Label16};
  const char* prefixes[] = {
      "V1x = ", "V1y = ", "V2x = ", "V2y = ", "Vsx = ", "Vsy = ", "Vdx = ", "Vdy = "};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(labels[i]->Caption(), std::string(prefixes[i]) + c.components[i]);
  EXPECT_EQ(form->IntensitaS->Text(), c.results[0]);
  EXPECT_EQ(form->AngoloS->Text(), c.results[1]);
  EXPECT_EQ(form->IntensitaD->Text(), c.results[2]);
  EXPECT_EQ(form->AngoloD->Text(), c.results[3]);
  EXPECT_EQ(form->Label17->Caption(), std::string("a Scalar b = ") + c.scalar);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CycleTest,
    testing::Values(
        CycleCase{"MixedQuadrants",
                  {"30", "-45", "20", "100"},
                  {"21", "-21", "-3", "19", "16", "-1", "24", "-39"},
                  {"17", "356", "47", "302"},
                  "   -491.49"},
        // Zero magnitudes at 120 deg give x components of -0: the sum points at 180 deg, the
        // difference (-0 - -0 = +0) at 0.
        CycleCase{"BothZeroAt120",
                  {"0", "120", "0", "120"},
                  {"0", "0", "0", "0", "0", "0", "0", "0"},
                  {"0", "180", "0", "0"},
                  "      0.00"},
        CycleCase{"HexadecimalAndBlanks",
                  {" 12", "$1E", "0x0A", "x5A"},
                  {"10", "6", "0", "10", "10", "15", "10", "-3"},
                  {"19", "56", "11", "339"},
                  "     60.00"},
        // |a||b| = 2^62 needs 64 bits and shows 18 significant digits; the sum's magnitude 2^32
        // keeps its low 32 bits, 0, and its direction (-0 over -2^32) is -180, stored as 180.
        CycleCase{"Int32MinMagnitudes",
                  {"-2147483648", "0", "-2147483648", "0"},
                  {"-2147483648", "0", "-2147483648", "0", "0", "0", "0", "0"},
                  {"0", "180", "0", "0"},
                  "4611686018427387900.00"}),
    CaseName());

TEST_F(WindowTest, RightAngleScalarProductIsANegativeZero) {
  // The computed cosine of 90 deg is a tiny negative number.
  setInputs("100", "0", "100", "90");
  EXPECT_EQ(form->Label17->Caption(), "a Scalar b =      -0.00");
}

TEST_F(WindowTest, EqualVectorsHaveAZeroDifference) {
  setInputs("50", "30", "50", "30");
  EXPECT_EQ(form->IntensitaD->Text(), "0");
  EXPECT_EQ(form->AngoloD->Text(), "0");
  EXPECT_EQ(form->Label15->Caption(), "Vdx = 0");
  EXPECT_EQ(form->Label16->Caption(), "Vdy = 0");
  EXPECT_EQ(form->Label17->Caption(), "a Scalar b =    2500.00");
}

TEST_F(WindowTest, ProdottoConstScalesTheMagnitudeAndKeepsTheAngle) {
  TVettore v;
  v.SetIntensita(101);
  v.SetAngolo(30);
  const std::string before = form->Label17->Caption();
  auto half = form->ProdottoConst(v, 0.5);
  EXPECT_EQ(half->GetIntensita(), 50);
  EXPECT_EQ(half->GetAngolo(), 30);
  auto opposite = form->ProdottoConst(v, -1);
  EXPECT_EQ(opposite->GetIntensita(), -101);
  EXPECT_EQ(opposite->GetAngolo(), 30);
  // Out of range, infinite and NaN factors truncate to the indefinite value, whose low 32 bits
  // are 0.
  EXPECT_EQ(form->ProdottoConst(v, 1e300)->GetIntensita(), 0);
  EXPECT_EQ(form->ProdottoConst(v, std::numeric_limits<double>::quiet_NaN())->GetIntensita(), 0);
  EXPECT_EQ(form->Label17->Caption(), before);
}

TEST_F(WindowTest, EmptyingAnInputOfANothingChanges) {
  const auto pixels = plotPixels();
  form->IntensitaA->SetText("");
  EXPECT_EQ(plotPixels(), pixels);
  form->IntensitaA->SetText("120");
  form->AngoloA->SetText("");
  EXPECT_EQ(plotPixels(), pixels);
  EXPECT_EQ(form->Label17->Caption(), "a Scalar b =    7354.03");
  EXPECT_TRUE(errors.empty());
}

TEST_F(WindowTest, EmptyingAnInputOfBLeavesAxesAndGreenArrowAndOldTexts) {
  form->IntensitaA->SetText("100");  // a new a, then b emptied
  form->IntensitaB->SetText("");
  EXPECT_EQ(countInPlot(clBlue), 0u);
  EXPECT_EQ(countInPlot(clRed), 0u);
  EXPECT_EQ(countInPlot(clWhite), 0u);
  EXPECT_GT(countInPlot(clGreen), 100u);
  EXPECT_EQ(plot(0, 156), ColorToRGB(clBlack));
  // The results still describe the last complete cycle.
  EXPECT_EQ(form->Label9->Caption(), "V1x = 93");
  EXPECT_EQ(form->IntensitaS->Text(), "169");
  EXPECT_EQ(form->Label17->Caption(), "a Scalar b =    6128.36");
}

TEST_F(WindowTest, MinusKeystrokeStopsAtTheAngleConversion) {
  form->IntensitaA->SetText("90");
  errors.clear();
  form->AngoloA->SetText("-");
  ASSERT_EQ(errors, std::vector<std::string>{"'-' is not a valid integer value."});
  // The plot was cleared and the axes drawn; a's magnitude was stored; no arrow was drawn.
  EXPECT_EQ(form->VettoreA->GetIntensita(), 90);
  EXPECT_EQ(form->VettoreA->GetAngolo(), 20);
  EXPECT_EQ(countInPlot(clGreen) + countInPlot(clBlue) + countInPlot(clRed) + countInPlot(clWhite),
            0u);
  EXPECT_EQ(countInPlot(clBlack), 489u + 313u - 1u);
  form->AngoloA->SetText("-3");
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(form->VettoreA->GetAngolo(), 357);
}

struct ConversionCase {
  const char* name;
  int input;  // 0..3: IntensitaA, AngoloA, IntensitaB, AngoloB
  const char* text;
  const char* error;  // empty when accepted
};

class ConversionTest : public WindowTest, public testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionTest, AcceptsOrReports) {
  const ConversionCase& c = GetParam();
  TEdit* inputs[] = {form->IntensitaA, form->AngoloA, form->IntensitaB, form->AngoloB};
  inputs[c.input]->SetText(c.text);
  if (*c.error == '\0') {
    EXPECT_TRUE(errors.empty());
  } else {
    EXPECT_EQ(errors, std::vector<std::string>{c.error});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionTest,
    testing::Values(
        ConversionCase{"LeadingBlank", 0, " 12", ""}, ConversionCase{"DollarHex", 3, "$1E", ""},
        ConversionCase{"TrailingBlank", 2, "12 ", "'12 ' is not a valid integer value."},
        ConversionCase{"Blanks", 1, "   ", "'   ' is not a valid integer value."},
        ConversionCase{"Markup", 0, "<b>1</b>", "'<b>1</b>' is not a valid integer value."},
        ConversionCase{"TooLarge", 2, "2147483648", "'2147483648' is not a valid integer value."}),
    CaseName());

struct ErrorInBCase {
  const char* name;
  int input;  // 2: IntensitaB, 3: AngoloB
  const char* text;
  const char* error;
};

class ConversionErrorInBTest : public WindowTest, public testing::WithParamInterface<ErrorInBCase> {
 protected:
  // Every control's text but the four inputs': what the cycle writes.
  std::vector<std::string> resultTexts() const {
    std::vector<std::string> texts;
    for (const auto& control : form->Components()) {
      const TControl* c = control.get();
      if (c == form->IntensitaA || c == form->AngoloA || c == form->IntensitaB ||
          c == form->AngoloB)
        continue;
      texts.push_back(c->Name() + ": " + c->GetText());
    }
    return texts;
  }
};

TEST_P(ConversionErrorInBTest, KeepsTheAxesTheArrowOfAAndTheLastTexts) {
  form->IntensitaA->SetText("100");  // a whole cycle with a new a
  const std::vector<std::string> texts = resultTexts();
  TEdit* input = GetParam().input == 2 ? form->IntensitaB : form->AngoloB;
  input->SetText(GetParam().text);
  EXPECT_EQ(errors, std::vector<std::string>{GetParam().error});

  // Cleared, the axes edge to edge, and a (100 at 20 deg, tip at (337, 122)) in green: a shaft of
  // 93 pixels and barbs of 7 and 9 that share the tip, the longer one's second pixel (336, 122)
  // being the shaft's last; nothing of b, a + b or a - b.
  EXPECT_EQ(countInPlot(clBlue) + countInPlot(clRed) + countInPlot(clWhite), 0u);
  EXPECT_EQ(countInPlot(clGreen), 93u + 7u + 9u - 2u);
  EXPECT_EQ(plot(337, 122), ColorToRGB(clGreen));
  EXPECT_EQ(plot(336, 122), ColorToRGB(clGreen));
  // The shaft's first two pixels, (244, 156) and (245, 156), lie on the horizontal axis.
  EXPECT_EQ(countInPlot(clBlack), 489u + 313u - 1u - 2u);
  for (Point p : {Point{0, 156}, Point{488, 156}, Point{244, 0}, Point{244, 312}})
    EXPECT_EQ(plot(p.x, p.y), ColorToRGB(clBlack)) << p.x << "," << p.y;
  // The texts are still those of the last whole cycle.
  EXPECT_EQ(resultTexts(), texts);
  EXPECT_EQ(form->Label9->Caption(), "V1x = 93");
  EXPECT_EQ(form->Label17->Caption(), "a Scalar b =    6128.36");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionErrorInBTest,
    testing::Values(ErrorInBCase{"Magnitude", 2, "8x", "'8x' is not a valid integer value."},
                    ErrorInBCase{"Angle", 3, "1.5", "'1.5' is not a valid integer value."}),
    CaseName());

TEST_F(WindowTest, OnlyTheMagnitudeErrorIsReportedWhenBothTextsAreInvalid) {
  form->IntensitaB->SetText("x");  // "x" alone: a hexadecimal prefix with no digits
  errors.clear();
  form->AngoloB->SetText("y");
  EXPECT_EQ(errors, std::vector<std::string>{"'x' is not a valid integer value."});
}

// Every combination of 32-bit extremes in the four inputs runs a whole cycle without error (and,
// in the sanitizer build, without undefined behaviour).
TEST_F(WindowTest, Int32ExtremesInEveryInput) {
  const char* extremes[] = {"-2147483648", "-1", "0", "359", "2147483647"};
  for (const char* ia : extremes)
    for (const char* aa : extremes)
      for (const char* ib : extremes)
        for (const char* ab : extremes) {
          setInputs(ia, aa, ib, ab);
          ASSERT_TRUE(errors.empty()) << ia << " " << aa << " " << ib << " " << ab;
        }
  EXPECT_EQ(form->VettoreB->GetAngolo(), 2147483647);
}

// The cycle's value against the window: where it stopped, the texts it read, and every result
// label and edit written from it, also when a stop keeps the results from before.
struct ResultsCase {
  const char* name;
  std::array<std::string, 4> inputs;
  CycleStage stage;
  CycleStop stop;
};

class CycleResultsTest : public WindowTest, public testing::WithParamInterface<ResultsCase> {};

TEST_P(CycleResultsTest, TheValueSaysWhereTheCycleStoppedAndTheResultsShowIt) {
  const ResultsCase& c = GetParam();
  setInputs(c.inputs[0], c.inputs[1], c.inputs[2], c.inputs[3]);
  const CycleResults& results = form->Results();
  EXPECT_EQ(results.stage, c.stage);
  EXPECT_EQ(results.stop, c.stop);
  EXPECT_EQ(results.inputs, c.inputs);
  const ResultCaptions shown = CaptionsOf(results);
  const std::array<std::string, 13> expected = {shown.v1x,
                                                shown.v1y,
                                                shown.v2x,
                                                shown.v2y,
                                                shown.vsx,
                                                shown.vsy,
                                                shown.vdx,
                                                shown.vdy,
                                                ScalarCaption(results.scalarProduct),
                                                shown.sumMagnitude,
                                                shown.sumAngle,
                                                shown.differenceMagnitude,
                                                shown.differenceAngle};
  const std::array<std::string, 13> actual = {
      form->Label9->Caption(),  form->Label10->Caption(), form->Label11->Caption(),
      form->Label12->Caption(), form->Label13->Caption(), form->Label14->Caption(),
      form->Label15->Caption(), form->Label16->Caption(), form->Label17->Caption(),
      form->IntensitaS->Text(), form->AngoloS->Text(),    form->IntensitaD->Text(),
      form->AngoloD->Text()};
  EXPECT_EQ(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CycleResultsTest,
    testing::Values(
        ResultsCase{"Complete", {"150", "200", "90", "45"}, CycleStage::Complete, CycleStop::None},
        ResultsCase{"EmptyA", {"", "200", "90", "45"}, CycleStage::VectorA, CycleStop::EmptyField},
        ResultsCase{
            "ErrorInA", {"150", "q", "90", "45"}, CycleStage::VectorA, CycleStop::NotAnInteger},
        ResultsCase{"EmptyB", {"150", "200", "90", ""}, CycleStage::VectorB, CycleStop::EmptyField},
        ResultsCase{
            "ErrorInB", {"150", "200", "$", "45"}, CycleStage::VectorB, CycleStop::NotAnInteger}),
    CaseName());

}  // namespace
