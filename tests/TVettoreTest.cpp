// SPDX-License-Identifier: GPL-3.0-or-later
#include "vector/TVettore.h"

#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <climits>
#include <ostream>

// Checks TVettore through its setters and getters: a new vector is zero, Componenti truncates each
// component toward zero, and SetAngolo adds 360 once to a negative angle. Two tables of named rows
// feed the parameterized tests, and each row fills a vector of its own, so nothing carries over
// between rows. PrintTo lets GoogleTest show a mismatch as a pair of numbers, found through the
// argument's type.
void PrintTo(const TComponenti& c, std::ostream* os) {
  *os << "(" << c.x << ", " << c.y << ")";
}

namespace {

TEST(TVettoreTest, NewVectorIsAllZero) {
  TVettore v;
  EXPECT_EQ(v.GetIntensita(), 0);
  EXPECT_EQ(v.GetAngolo(), 0);
  EXPECT_EQ(v.Componenti(), (TComponenti{0, 0}));
}

struct ComponentCase {
  const char* name;
  std::int32_t intensita;
  std::int32_t angolo;
  TComponenti expected;
};

class ComponentiTest : public testing::TestWithParam<ComponentCase> {};

// The first row by hand: 120 x cos 20 is 112.76 and 120 x sin 20 is 41.04, so the components are
// (112, 41).
TEST_P(ComponentiTest, TruncatesTowardZero) {
  const ComponentCase& c = GetParam();
  TVettore v;
  v.SetIntensita(c.intensita);
  v.SetAngolo(c.angolo);
  EXPECT_EQ(v.Componenti(), c.expected);
  // The stored fields are untouched by the computation.
  EXPECT_EQ(v.GetIntensita(), c.intensita);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentiTest,
    testing::Values(ComponentCase{"DefaultA", 120, 20, {112, 41}},
                    ComponentCase{"DefaultSum", 188, 35, {154, 107}},
                    // -27.95 truncates toward zero to -27, not down to -28.
                    ComponentCase{"DefaultDifference", 78, 339, {72, -27}},
                    ComponentCase{"NegativeMagnitude", -100, 0, {-100, 0}},
                    // cos 60 deg computes just under 0.5, so 80 x cos 60 truncates to 39, not 40.
                    ComponentCase{"WholeProductFallsShort", 80, 60, {39, 69}},
                    ComponentCase{"NegativeAngleCorrected", 100, -90, {0, -100}},
                    ComponentCase{"ZeroMagnitude", 0, 123, {0, 0}},
                    // |trunc| stays below 2^31 for every 32-bit magnitude, so these fit unchanged.
                    ComponentCase{"LargestMagnitude", INT_MAX, 0, {INT_MAX, 0}},
                    ComponentCase{"SmallestMagnitude", INT_MIN, 0, {INT_MIN, 0}},
                    ComponentCase{"SmallestMagnitudeUpwards", INT_MIN, 90, {0, INT_MIN}},
                    // 2147483647 deg lies 127 deg past a whole number of turns.
                    ComponentCase{"HugeAngle", 1000, INT_MAX, {-601, 798}}),
    CaseName());

struct AngleCase {
  const char* name;
  std::int32_t given;
  std::int32_t stored;
};

class SetAngoloTest : public testing::TestWithParam<AngleCase> {};

// This is one addition, not a reduction to a single turn: -400 is stored as -40, still negative,
// while 360 and 725 stay as given.
TEST_P(SetAngoloTest, AddsThreeSixtyOnceToNegativeValues) {
  TVettore v;
  v.SetAngolo(GetParam().given);
  EXPECT_EQ(v.GetAngolo(), GetParam().stored);
}

// INT_MIN + 360 fits in 32 bits, so the expected value does not overflow; INT_MAX is not negative
// and must pass without an addition.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetAngoloTest,
    testing::Values(AngleCase{"MinusThirty", -30, 330}, AngleCase{"MinusNinety", -90, 270},
                    AngleCase{"MinusThreeSixty", -360, 0}, AngleCase{"MinusFourHundred", -400, -40},
                    AngleCase{"ThreeSixty", 360, 360}, AngleCase{"Zero", 0, 0},
                    AngleCase{"SevenTwentyFive", 725, 725}, AngleCase{"MinusOne", -1, 359},
                    AngleCase{"Int32Min", INT_MIN, INT_MIN + 360},
                    AngleCase{"Int32Max", INT_MAX, INT_MAX}),
    CaseName());

}  // namespace
