// SPDX-License-Identifier: GPL-3.0-or-later
// The sum, the difference, the scalar product and the product by a constant: every number the
// window shows for them, in tables whose rows are the window's own output for those inputs.
#include "vector/VectorOperations.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <ostream>

#include "platform/rtl/SysUtils.h"
#include "tests/CaseName.h"

void PrintTo(const WholeComponents& c, std::ostream* os) {
  *os << "(" << c.x << ", " << c.y << ")";
}

namespace {

// A row prints as its name, not as its bytes.
template <class Row>
requires requires(const Row& row) {
  row.name;
}
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

TVettore vector(std::int32_t intensita, std::int32_t angolo) {
  TVettore v;
  v.SetIntensita(intensita);
  v.SetAngolo(angolo);
  return v;
}

struct Shown {
  std::int32_t intensita;
  std::int32_t angolo;
  std::int32_t x;
  std::int32_t y;
};

struct OperationsCase {
  const char* name;
  std::int32_t ia, aa, ib, ab;  // the inputs as typed
  WholeComponents a, b;         // V1x, V1y and V2x, V2y
  Shown sum;                    // IntensitaS, AngoloS, Vsx, Vsy
  Shown difference;             // IntensitaD, AngoloD, Vdx, Vdy
  const char* scalar;           // the number after "a Scalar b = ", in its field
};

class VectorOperationsTest : public testing::TestWithParam<OperationsCase> {};

void expectShown(const Combination& c, const Shown& shown) {
  EXPECT_EQ(c.result.GetIntensita(), shown.intensita);
  EXPECT_EQ(c.result.GetAngolo(), shown.angolo);
  EXPECT_EQ(c.resultComponents, (TComponenti{shown.x, shown.y}));
  TVettore result = c.result;
  EXPECT_EQ(result.Componenti(), c.resultComponents);  // taken from the truncated fields
}

TEST_P(VectorOperationsTest, GiveWhatTheWindowShows) {
  const OperationsCase& c = GetParam();
  const TVettore a = vector(c.ia, c.aa);
  const TVettore b = vector(c.ib, c.ab);
  const Combination sum = VectorSum(a, b);
  const Combination difference = VectorDifference(a, b);
  for (const Combination* both : {&sum, &difference}) {
    EXPECT_EQ(both->a, c.a);
    EXPECT_EQ(both->b, c.b);
  }
  {
    SCOPED_TRACE("sum");
    expectShown(sum, c.sum);
  }
  {
    SCOPED_TRACE("difference");
    expectShown(difference, c.difference);
  }
  EXPECT_EQ(FormatFixed(ScalarProduct(a, b)), c.scalar);
  // The operations only read their operands.
  EXPECT_EQ(a.GetIntensita(), c.ia);
  EXPECT_EQ(b.GetIntensita(), c.ib);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VectorOperationsTest,
    testing::Values(
        // 80 x cos 60 computes just under 40: V2x is 39.
        OperationsCase{"Defaults",
                       120,
                       20,
                       80,
                       60,
                       {112, 41},
                       {39, 69},
                       {188, 35, 154, 107},
                       {78, 339, 72, -27},
                       "   7354.03"},
        // The difference points at exactly 60 degrees.
        OperationsCase{"DifferenceAtSixty",
                       400,
                       90,
                       400,
                       210,
                       {0, 400},
                       {-346, -199},
                       {400, 150, -346, 200},
                       {692, 60, 345, 599},
                       " -80000.00"},
        // cos 90 computes to a tiny negative number.
        OperationsCase{"RightAngleGivesMinusZero",
                       100,
                       0,
                       100,
                       90,
                       {100, 0},
                       {0, 100},
                       {141, 45, 99, 99},
                       {141, 315, 99, -99},
                       "     -0.00"},
        OperationsCase{"EqualVectors",
                       120,
                       20,
                       120,
                       20,
                       {112, 41},
                       {112, 41},
                       {240, 20, 225, 82},
                       {0, 0, 0, 0},
                       "  14400.00"},
        // The x components are negative zeros: the sum points at 180, the difference at 0.
        OperationsCase{"ZeroVectorsAt120",
                       0,
                       120,
                       0,
                       120,
                       {0, 0},
                       {0, 0},
                       {0, 180, 0, 0},
                       {0, 0, 0, 0},
                       "      0.00"},
        OperationsCase{
            "ZeroVectors", 0, 0, 0, 0, {0, 0}, {0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, "      0.00"},
        // The magnitude's sign turns a; the scalar product takes magnitudes without signs.
        OperationsCase{"NegativeMagnitudeAndAngle",
                       -100,
                       30,
                       50,
                       -45,
                       {-86, -50},
                       {35, -35},
                       {99, 240, -49, -85},
                       {122, 187, -121, -14},
                       "   1294.10"},
        // Angles past a turn are not reduced: 400 stays 400, -400 becomes -40.
        OperationsCase{"AnglesPastATurn",
                       100,
                       400,
                       50,
                       -400,
                       {76, 64},
                       {38, -32},
                       {119, 15, 114, 30},
                       {103, 68, 38, 95},
                       "    868.24"},
        // The sum's magnitude, 2^32 - 2, keeps its low 32 bits; the product needs all 64.
        OperationsCase{"LargestMagnitudes",
                       INT_MAX,
                       0,
                       INT_MAX,
                       0,
                       {INT_MAX, 0},
                       {INT_MAX, 0},
                       {-2, 0, -2, 0},
                       {0, 0, 0, 0},
                       "4611686014132420610.00"},
        // -2^31 at 180 degrees has the x component 2^31, shown whole.
        OperationsCase{"SmallestMagnitudes",
                       INT_MIN,
                       180,
                       INT_MIN,
                       0,
                       {2147483648LL, 0},
                       {INT_MIN, 0},
                       {0, 90, 0, 0},
                       {0, 0, 0, 0},
                       "-4611686018427387900.00"},
        // The difference's y is a tiny negative number: its angle, -179.99... degrees, truncates
        // to -179, stored as 181.
        OperationsCase{"OppositeExtremes",
                       INT_MAX,
                       0,
                       INT_MIN,
                       180,
                       {INT_MAX, 0},
                       {2147483648LL, 0},
                       {-1, 0, -1, 0},
                       {1, 181, 0, 0},
                       "-4611686016279904260.00"},
        OperationsCase{"ExtremesAtDiagonals",
                       INT_MAX,
                       45,
                       INT_MIN,
                       315,
                       {1518500249, 1518500249},
                       {-1518500249, 1518500249},
                       {-1257966797, 90, 0, -1257966797},
                       {-1257966797, 0, -1257966797, 0},
                       "      0.85"},
        // The angles' difference, 2^32 - 1, is formed in 64 bits.
        OperationsCase{"ExtremeAngles",
                       INT_MAX,
                       INT_MAX,
                       INT_MIN,
                       INT_MIN,
                       {-1292387920, 1715056697},
                       {1322122950, 1692240207},
                       {-887540647, 89, -15489720, -887405470},
                       {-1680356868, 179, 1680100941, -29326271},
                       "-1193592171048377980.00"}),
    CaseName());

struct ConstantCase {
  const char* name;
  std::int32_t intensita, angolo;
  double k;
  std::int32_t expectedIntensita, expectedAngolo;
};

class ConstantProductTest : public testing::TestWithParam<ConstantCase> {};

TEST_P(ConstantProductTest, ScalesAndTruncatesTheMagnitudeAndKeepsTheAngle) {
  const ConstantCase& c = GetParam();
  const TVettore r = ConstantProduct(vector(c.intensita, c.angolo), c.k);
  EXPECT_EQ(r.GetIntensita(), c.expectedIntensita);
  EXPECT_EQ(r.GetAngolo(), c.expectedAngolo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConstantProductTest,
    testing::Values(ConstantCase{"HalfTruncates", 101, 30, 0.5, 50, 30},
                    ConstantCase{"MinusOneKeepsTheAngle", 101, 30, -1, -101, 30},
                    ConstantCase{"NegativeHalfTruncatesTowardZero", 101, 30, -0.5, -50, 30},
                    // The stored angle was corrected once already; it passes as it is.
                    ConstantCase{"CorrectedAngleKept", 10, -30, 2, 20, 330},
                    // 2^32 - 2 keeps its low 32 bits.
                    ConstantCase{"DoubledLargestWraps", INT_MAX, 0, 2, -2, 0},
                    // Out of the 64-bit range, or not a number: truncation gives 0.
                    ConstantCase{"HugeFactor", 101, 30, 1e300, 0, 30},
                    ConstantCase{"NotANumber", 101, 30, std::numeric_limits<double>::quiet_NaN(), 0,
                                 30}),
    CaseName());

}  // namespace
