// SPDX-License-Identifier: GPL-3.0-or-later
// What the window writes and says about its results, from the update cycle's value alone: the
// labels, the plot's description, Copy Results, the presentation and the spoken summary.
#include "window/ResultTexts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/CaseName.h"
#include "tests/DecimalCommaLocale.h"
#include "window/ChangeSummary.h"

namespace {

// A row prints as its name, not as its bytes.
template <class Row>
requires requires(const Row& row) {
  // The constraint keeps this template to types that have a name member. Without it, the template
  // would match any type that lookup brings here, and one without a name would fail to compile.
  row.name;
}
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as the row types it prints.
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

// The vector names come in the order a, b, sum, difference, followed by the words for magnitude
// and angle. The expected sentences and table headings below repeat these words, so a change here
// has to be made there too.
const WindowNames kNames{
    {"Vettore a", "Vettore b", "Vettore (a+b)", "Vettore (a-b)"}, "Intensit\u00E0", "Angolo"};

// The window's start: 120 at 20 degrees and 80 at 60.
CycleResults defaults() {
  // These are fixed figures, not computed here. The sum's and the difference's components belong
  // to their whole magnitude and angle, not to the components of a and b: 188 at 35 degrees gives
  // 154.0 and 107.8, cut to 154 and 107, whereas adding 112 and 39 would give 151. The scalar
  // product is a division of two whole numbers in Extended, so it is rounded once, in that format,
  // and never passes through a double.
  return {.inputs = {"120", "20", "80", "60"},
          .stage = CycleStage::Complete,
          .stop = CycleStop::None,
          .a = {112, 41},
          .b = {39, 69},
          .sum = {188, 35, {154, 107}},
          .difference = {78, 339, {72, -27}},
          .scalarProduct = Extended(735403) / 100};
}

// 2147483647 at 0 and -2147483648 at 180: a whole component beyond 32 bits, the sum's magnitude
// wrapped to its low 32 bits, a scalar product wider than its field.
CycleResults extremes() {
  // The sum's true magnitude is 2147483647 + 2147483648 = 4294967295, or 2^32 - 1, whose low 32
  // bits read as -1. The scalar product's size is 2^62 - 2^31, a whole number that Extended holds
  // exactly. Any digit that differs in the expected texts therefore comes from the formatting:
  // with 18 significant digits, ...904256 is written ...904260.
  return {.inputs = {"2147483647", "0", "-2147483648", "180"},
          .stage = CycleStage::Complete,
          .stop = CycleStop::None,
          .a = {2147483647, 0},
          .b = {2147483648LL, 0},
          .sum = {-1, 0, {-1, 0}},
          .difference = {1, 181, {0, 0}},
          .scalarProduct = -Extended(std::int64_t{4611686016279904256})};
}

// The defaults' results kept by a cycle that stopped with these texts.
CycleResults stopped(CycleStage stage, CycleStop stop, std::array<std::string, 4> inputs) {
  // Starting from the defaults leaves all components, both result vectors and the scalar product
  // in place. Only the stage, the reason and the typed texts differ, so the inputs need not agree
  // with the results beside them.
  CycleResults r = defaults();
  r.stage = stage;
  r.stop = stop;
  r.inputs = std::move(inputs);
  return r;
}

// --- The labels and the result edits ---------------------------------------------------------

struct CaptionsCase {
  const char* name;
  CycleResults results;
  // The order has to match the vector built in the test below, because the two are compared
  // element by element, and a difference in length fails as well.
  std::vector<std::string>
      captions;  // Label9 to Label17, then IntensitaS, AngoloS, IntensitaD, AngoloD
};

class CaptionsTest : public testing::TestWithParam<CaptionsCase> {};

// The scalar product's caption has its own function and is not a member of ResultCaptions, so it
// is put in its place by hand, between the eight components and the four result edits.
TEST_P(CaptionsTest, WriteEachNumberAfterItsName) {
  const CycleResults& r = GetParam().results;
  const ResultCaptions c = CaptionsOf(r);
  const std::vector<std::string> captions = {c.v1x,
                                             c.v1y,
                                             c.v2x,
                                             c.v2y,
                                             c.vsx,
                                             c.vsy,
                                             c.vdx,
                                             c.vdy,
                                             ScalarCaption(r.scalarProduct),
                                             c.sumMagnitude,
                                             c.sumAngle,
                                             c.differenceMagnitude,
                                             c.differenceAngle};
  EXPECT_EQ(captions, GetParam().captions);
}

// The scalar product stands right-aligned in a field of ten characters after "= ": 7354.03 takes
// seven, so three more blanks come before it. The Extremes value is longer than the field and is
// written whole, with no padding and nothing cut off.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionsTest,
    testing::Values(CaptionsCase{"Defaults",
                                 defaults(),
                                 {"V1x = 112", "V1y = 41", "V2x = 39", "V2y = 69", "Vsx = 154",
                                  "Vsy = 107", "Vdx = 72", "Vdy = -27", "a Scalar b =    7354.03",
                                  "188", "35", "78", "339"}},
                    CaptionsCase{"Extremes",
                                 extremes(),
                                 {"V1x = 2147483647", "V1y = 0", "V2x = 2147483648", "V2y = 0",
                                  "Vsx = -1", "Vsy = 0", "Vdx = 0", "Vdy = 0",
                                  "a Scalar b = -4611686016279904260.00", "-1", "0", "1", "181"}},
                    // A negative zero keeps its sign.
                    CaptionsCase{"MinusZero",
                                 [] {
                                   CycleResults r = defaults();
                                   // The minus has to apply to an Extended. An integer -0 is plain
                                   // 0 and would lose its sign before the conversion.
                                   r.scalarProduct = -Extended(0);
                                   return r;
                                 }(),
                                 {"V1x = 112", "V1y = 41", "V2x = 39", "V2y = 69", "Vsx = 154",
                                  "Vsy = 107", "Vdx = 72", "Vdy = -27", "a Scalar b =      -0.00",
                                  "188", "35", "78", "339"}}),
    CaseName());

// --- The plot's description ------------------------------------------------------------------

const std::string kDefaultResults =
    "Vettore (a+b), rosso: intensit\u00E0 188, angolo 35, Vsx = 154, Vsy = 107. "
    "Vettore (a-b), bianco: intensit\u00E0 78, angolo 339, Vdx = 72, Vdy = -27. "
    "a Scalar b =    7354.03.";

// The description is compared whole, so its punctuation and blanks count, including the padding
// inside the scalar product's field.
struct DescriptionCase {
  const char* name;
  CycleResults results;
  std::string description;
};

class PlotDescriptionTest : public testing::TestWithParam<DescriptionCase> {};

// A complete cycle tells a and b first and then the results. A stopped one replaces the sentences
// on a and b with the reason and the state of the plot, and presents the same results as those of
// the previous calculation.
TEST_P(PlotDescriptionTest, TellsEveryVectorOrWhereTheCycleStopped) {
  EXPECT_EQ(PlotDescription(GetParam().results, kNames), GetParam().description);
}

// What is said of the plot depends on the stage and the reason together. An empty field in a
// leaves the plot unchanged, an invalid number in a leaves only the axes, and either stop at b
// leaves the axes and vector a.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotDescriptionTest,
    testing::Values(
        DescriptionCase{"Complete", defaults(),
                        "Vettore a, verde: intensit\u00E0 120, angolo 20, V1x = 112, V1y = 41. "
                        "Vettore b, blu: intensit\u00E0 80, angolo 60, V2x = 39, V2y = 69. " +
                            kDefaultResults},
        // The inputs are told as they were typed, the components as computed.
        DescriptionCase{"InputsAsTyped",
                        [] {
                          CycleResults r = defaults();
                          // These texts stand for the same numbers as the defaults: $14 is 1 * 16
                          // + 4 = 20 and 0x3C is 3 * 16 + 12 = 60. The components kept from
                          // defaults() therefore still fit them. The leading blank of " 120"
                          // survives too, which is why two blanks precede it in the expected
                          // sentence.
                          r.inputs = {" 120", "$14", "+80", "0x3C"};
                          return r;
                        }(),
                        "Vettore a, verde: intensit\u00E0  120, angolo $14, V1x = 112, V1y = 41. "
                        "Vettore b, blu: intensit\u00E0 +80, angolo 0x3C, V2x = 39, V2y = 69. " +
                            kDefaultResults},
        DescriptionCase{
            "EmptyA", stopped(CycleStage::VectorA, CycleStop::EmptyField, {"120", "", "80", "60"}),
            "Calcolo interrotto: Vettore a ha un campo vuoto; il grafico non \u00E8 "
            "cambiato. Risultati del calcolo precedente: " +
                kDefaultResults},
        DescriptionCase{
            "ErrorInA",
            stopped(CycleStage::VectorA, CycleStop::NotAnInteger, {"q", "20", "80", "60"}),
            "Calcolo interrotto: Vettore a non \u00E8 un numero intero valido; il "
            "grafico mostra solo gli assi. Risultati del calcolo precedente: " +
                kDefaultResults},
        DescriptionCase{
            "EmptyB", stopped(CycleStage::VectorB, CycleStop::EmptyField, {"120", "20", "", "60"}),
            "Calcolo interrotto: Vettore b ha un campo vuoto; il grafico mostra gli "
            "assi e il vettore a. Risultati del calcolo precedente: " +
                kDefaultResults},
        DescriptionCase{
            "ErrorInB",
            stopped(CycleStage::VectorB, CycleStop::NotAnInteger, {"120", "20", "80", "-"}),
            "Calcolo interrotto: Vettore b non \u00E8 un numero intero valido; il "
            "grafico mostra gli assi e il vettore a. Risultati del calcolo "
            "precedente: " +
                kDefaultResults}),
    CaseName());

// --- Copy Results ------------------------------------------------------------------------------

struct CopyCase {
  const char* name;
  const char* locale;  // the process's locale while copying; "C" has a decimal point
  CycleResults results;
  // The plain text has a decimal point whatever the locale of the row is.
  std::string text;
  // The table has the decimal mark of the row's locale in the scalar product.
  std::string html;
};

class CopyResultsTest : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyResultsTest, TextKeepsTheProgramsNumbersAndTheTableTheLocalesDecimalMark) {
  const CopyCase& c = GetParam();
  // The locale has to be in force before localeconv() is read below, and has to stay so while both
  // texts are made.
  const ScopedLocale locale(c.locale);
  // An assertion, not an expectation: if the locale could not be set, the comparisons below would
  // run under another one and fail for a misleading reason.
  ASSERT_TRUE(locale.Active()) << c.locale << " is missing (scripts/test generates it)";
  EXPECT_EQ(CopiedText(c.results, kNames), c.text);
  // The decimal mark is passed in as an argument, while CopiedText takes none. The string
  // localeconv() points to can be overwritten by a later change of locale, so it is used at once
  // and not kept.
  EXPECT_EQ(CopiedHtml(c.results, kNames, std::localeconv()->decimal_point), c.html);
}

// The first line begins with a tab, an empty cell above the row names, so that the headings stand
// over their columns. The scalar product's row has only two cells, and its number comes without
// the field's leading blanks.
const std::string kDefaultText =
    "\tIntensit\u00E0\tAngolo\tx\ty\n"
    "a\t120\t20\t112\t41\n"
    "b\t80\t60\t39\t69\n"
    "a+b\t188\t35\t154\t107\n"
    "a-b\t78\t339\t72\t-27\n"
    "a Scalar b\t7354.03\n";

// Only the scalar product's cell varies between the locales, so it is the only parameter. It is
// made a std::string because two character pointers cannot be joined with +.
std::string defaultHtml(const char* scalar) {
  return "<table>\n"
         "<tr><th></th><th>Intensit\u00E0</th><th>Angolo</th><th>x</th><th>y</th></tr>\n"
         "<tr><td>a</td><td>120</td><td>20</td><td>112</td><td>41</td></tr>\n"
         "<tr><td>b</td><td>80</td><td>60</td><td>39</td><td>69</td></tr>\n"
         "<tr><td>a+b</td><td>188</td><td>35</td><td>154</td><td>107</td></tr>\n"
         "<tr><td>a-b</td><td>78</td><td>339</td><td>72</td><td>-27</td></tr>\n"
         "<tr><td>a Scalar b</td><td>" +
         std::string(scalar) + "</td></tr>\n</table>\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyResultsTest,
    testing::Values(
        CopyCase{"DecimalPoint", "C", defaults(), kDefaultText, defaultHtml("7354.03")},
        CopyCase{"ItalianDecimalComma", "it_IT.UTF-8", defaults(), kDefaultText,
                 defaultHtml("7354,03")},
        // No grouping of thousands in either; only the scalar product's mark changes.
        CopyCase{"GermanExtremes", "de_DE.UTF-8", extremes(),
                 "\tIntensit\u00E0\tAngolo\tx\ty\n"
                 "a\t2147483647\t0\t2147483647\t0\n"
                 "b\t-2147483648\t180\t2147483648\t0\n"
                 "a+b\t-1\t0\t-1\t0\n"
                 "a-b\t1\t181\t0\t0\n"
                 "a Scalar b\t-4611686016279904260.00\n",
                 "<table>\n"
                 "<tr><th></th><th>Intensit\u00E0</th><th>Angolo</th><th>x</th><th>y</th></tr>\n"
                 "<tr><td>a</td><td>2147483647</td><td>0</td><td>2147483647</td><td>0</td></tr>\n"
                 "<tr><td>b</td><td>-2147483648</td><td>180</td><td>2147483648</td><td>0</td>"
                 "</tr>\n"
                 "<tr><td>a+b</td><td>-1</td><td>0</td><td>-1</td><td>0</td></tr>\n"
                 "<tr><td>a-b</td><td>1</td><td>181</td><td>0</td><td>0</td></tr>\n"
                 "<tr><td>a Scalar b</td><td>-4611686016279904260,00</td></tr>\n</table>\n"},
        // Inputs are copied as typed, escaped in the table, a point in them left alone; the
        // results are those kept from before the stop.
        CopyCase{"StoppedAtBWithMarkup", "it_IT.UTF-8",
                 stopped(CycleStage::VectorB, CycleStop::NotAnInteger,
                         {"120", "20", "<b>&\"'</b>", "1.5"}),
                 "\tIntensit\u00E0\tAngolo\tx\ty\n"
                 "a\t120\t20\t112\t41\n"
                 "b\t<b>&\"'</b>\t1.5\t39\t69\n"
                 "a+b\t188\t35\t154\t107\n"
                 "a-b\t78\t339\t72\t-27\n"
                 "a Scalar b\t7354.03\n",
                 "<table>\n"
                 "<tr><th></th><th>Intensit\u00E0</th><th>Angolo</th><th>x</th><th>y</th></tr>\n"
                 "<tr><td>a</td><td>120</td><td>20</td><td>112</td><td>41</td></tr>\n"
                 "<tr><td>b</td><td>&lt;b&gt;&amp;&quot;&#39;&lt;/b&gt;</td><td>1.5</td>"
                 "<td>39</td><td>69</td></tr>\n"
                 "<tr><td>a+b</td><td>188</td><td>35</td><td>154</td><td>107</td></tr>\n"
                 "<tr><td>a-b</td><td>78</td><td>339</td><td>72</td><td>-27</td></tr>\n"
                 "<tr><td>a Scalar b</td><td>7354,03</td></tr>\n</table>\n"}),
    CaseName());

// --- The presentation --------------------------------------------------------------------------

struct PresentationCase {
  const char* name;
  CycleResults results;
  // The lines are parted by line feeds with none after the last, so the text ends with the scalar
  // product's digits.
  std::string text;
};

class PresentationTextTest : public testing::TestWithParam<PresentationCase> {};

// PresentationText takes neither names nor a decimal mark: the short names a, b, a+b and a-b and
// the point are its own.
TEST_P(PresentationTextTest, OneVectorALineThenTheScalarProductWithoutItsFieldsBlanks) {
  EXPECT_EQ(PresentationText(GetParam().results), GetParam().text);
}

// In the StoppedAtB row the typed 150 stands beside a sum of 188 that still belongs to 120, since
// inputs are shown as typed and results as last computed. An empty input leaves its place empty,
// "b: , 60", and does not drop the line.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresentationTextTest,
    testing::Values(PresentationCase{"Defaults", defaults(),
                                     "a: 120, 20\u00B0\nb: 80, 60\u00B0\na+b: 188, 35\u00B0\n"
                                     "a-b: 78, 339\u00B0\na Scalar b = 7354.03"},
                    PresentationCase{
                        "Extremes", extremes(),
                        "a: 2147483647, 0\u00B0\nb: -2147483648, 180\u00B0\na+b: -1, 0\u00B0\n"
                        "a-b: 1, 181\u00B0\na Scalar b = -4611686016279904260.00"},
                    PresentationCase{"StoppedAtB",
                                     stopped(CycleStage::VectorB, CycleStop::EmptyField,
                                             {"150", "20", "", "60"}),
                                     "a: 150, 20\u00B0\nb: , 60\u00B0\na+b: 188, 35\u00B0\n"
                                     "a-b: 78, 339\u00B0\na Scalar b = 7354.03"}),
    CaseName());

// --- The summary spoken when typing pauses -----------------------------------------------------

struct SummaryStep {
  // This is not a parameterised test, so this label is what identifies the failing step.
  const char* what;
  CycleResults results;
  std::string told;
};

// One ChangeSummary goes through all the steps and remembers what it was given before. Each
// expected text therefore depends on the steps ahead of it, and moving, adding or removing a step
// changes what the later ones should say.
TEST(ChangeSummaryTest, TellsWhatChangedOnceAndWhereACalculationStopped) {
  CycleResults differenceChanged = defaults();
  // The sum keeps the defaults' value on purpose: the summary then has to leave it out and tell
  // only the difference and the scalar product.
  differenceChanged.difference = {100, 0, {100, 0}};
  differenceChanged.scalarProduct = 7500;
  // An empty text means that there is nothing to say. At "still stopped there" the typed texts
  // have changed, but the stage and the reason have not, so the stop is not announced a second
  // time. The scalar product is expected with a comma although this test sets no locale.
  const SummaryStep steps[] = {
      {"the first results", defaults(),
       "a+b: 188, 35 gradi; a-b: 78, 339 gradi; prodotto scalare 7354,03"},
      {"nothing new", defaults(), ""},
      {"the sum stays", differenceChanged, "a-b: 100, 0 gradi; prodotto scalare 7500,00"},
      {"stopped at b", stopped(CycleStage::VectorB, CycleStop::EmptyField, {"120", "20", "", "60"}),
       "Calcolo interrotto: Vettore b ha un campo vuoto"},
      {"still stopped there",
       stopped(CycleStage::VectorB, CycleStop::EmptyField, {"120", "20", "80", ""}), ""},
      {"stopped at a",
       stopped(CycleStage::VectorA, CycleStop::NotAnInteger, {"120", "-", "80", ""}),
       "Calcolo interrotto: Vettore a non \u00E8 un numero intero valido"},
      // Running again after a stop, every result is told anew, even those told before.
      {"running again", differenceChanged,
       "a+b: 188, 35 gradi; a-b: 100, 0 gradi; prodotto scalare 7500,00"},
      {"everything new", extremes(),
       "a+b: -1, 0 gradi; a-b: 1, 181 gradi; prodotto scalare -4611686016279904260,00"},
  };
  ChangeSummary summary(kNames);
  // Take both answers and updates what the summary remembers, so it is called exactly once for
  // each step. EXPECT lets the loop go on after a mismatch.
  for (const SummaryStep& step : steps)
    EXPECT_EQ(summary.Take(step.results), step.told) << step.what;
}

}  // namespace
