// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/CaseName.h"
#include "window/PlotScale.h"

namespace {

struct NoteCase {
  const char* name;
  PlotScale scale;
  const char* note;
};

class PlotScaleNoteTest : public testing::TestWithParam<NoteCase> {};

TEST_P(PlotScaleNoteTest, ReadsAsTheScale) {
  EXPECT_EQ(GetParam().scale.Note(), GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotScaleNoteTest,
                         testing::Values(NoteCase{"One", {1, 0}, "\u00D71"},
                                         NoteCase{"Twenty", {2, 1}, "\u00D720"},
                                         NoteCase{"Hundred", {1, 2}, "\u00D7100"},
                                         NoteCase{"Half", {5, -1}, "\u00D70.5"},
                                         NoteCase{"TwoHundredths", {2, -2}, "\u00D70.02"},
                                         NoteCase{"Smallest", {5, -9}, "\u00D70.000000005"}),
                         CaseName());

TEST(PlotScaleTest, SeriesRunsOneTwoFiveDownward) {
  PlotScale scale{1, 2};
  std::vector<std::string> notes;
  for (int i = 0; i < 7; ++i, scale = scale.Smaller()) notes.push_back(scale.Note());
  EXPECT_EQ(notes, (std::vector<std::string>{"\u00D7100", "\u00D750", "\u00D720", "\u00D710",
                                             "\u00D75", "\u00D72", "\u00D71"}));
  EXPECT_EQ((PlotScale{1, 0}.Smaller()), (PlotScale{5, -1}));
}

TEST(PlotScaleTest, PixelsAndUnitsConvertBothWays) {
  EXPECT_EQ((PlotScale{2, 1}.ToPixels(3)), 60);
  EXPECT_EQ((PlotScale{5, -1}.ToPixels(3)), 1.5L);
  EXPECT_EQ((PlotScale{2, 1}.ToUnits(100)), 5);
  EXPECT_EQ((PlotScale{2, -2}.ToUnits(1)), 50);
  EXPECT_TRUE(PlotScale{}.IsActualSize());
  EXPECT_FALSE((PlotScale{1, 1}.IsActualSize()));
}

struct FitCase {
  const char* name;
  std::vector<std::pair<Extended, Extended>> vectors;
  PlotScale fit;
};

class FitScaleTest : public testing::TestWithParam<FitCase> {};

// The default plot: 489 x 313, centre (244, 156), tips kept within x 10..478 and y 20..292.
TEST_P(FitScaleTest, LargestScaleThatKeepsEveryTipInside) {
  EXPECT_EQ(FitScale(GetParam().vectors, {244, 156}, FitArea(489, 313)), GetParam().fit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitScaleTest,
    testing::Values(
        // 4 up: 136 pixels of room above the centre; 4 x 20 = 80 fits, 4 x 50 = 200 does not.
        FitCase{"ThreeAndFour", {{3, 0}, {0, 4}, {3, 4}, {3, -4}}, {2, 1}},
        // Exactly at the edge: 136 up is y = 20, the top row allowed; 137 is not.
        FitCase{"TopEdgeIncluded", {{0, 136}}, {1, 0}},
        FitCase{"TopEdgeExceeded", {{0, 137}}, {5, -1}},
        // Right: 244 + 234 = 478 is the last column allowed.
        FitCase{"RightEdgeIncluded", {{234, 0}}, {1, 0}},
        FitCase{"RightEdgeExceeded", {{235, 0}}, {5, -1}},
        FitCase{"ZeroVectorsTakeTheLargest", {{0, 0}, {0, 0}}, {1, 2}},
        // 2^31 x 10^-7 = 214.7 pixels; 2 x 10^-7 would be 429.
        FitCase{"LargestMagnitude", {{2147483647, 0}}, {1, -7}},
        FitCase{"BeyondTheSeries", {{1e12L, 0}}, {5, -9}}, FitCase{"NoVectors", {}, {1, 2}}),
    CaseName());

TEST(PlotScaleTest, SeriesRunsOneTwoFiveUpward) {
  PlotScale scale{5, -1};
  for (int i = 0; i < 5; ++i) scale = scale.Larger();
  EXPECT_EQ(scale, (PlotScale{2, 1}));  // 0.5, 1, 2, 5, 10, 20
  EXPECT_EQ((PlotScale{5, -9}.Larger().Smaller()), (PlotScale{5, -9}));
}

struct RefitCase {
  const char* name;
  std::vector<std::pair<Extended, Extended>> vectors;
  PlotScale current;
  PlotScale refit;
};

class RefitScaleTest : public testing::TestWithParam<RefitCase> {};

// The default plot as above: 234 pixels of room to the right of the centre, 136 above.
TEST_P(RefitScaleTest, KeepsTheScaleUntilATipLeavesOrALargerOneFitsWithRoomToSpare) {
  EXPECT_EQ(RefitScale(GetParam().vectors, {244, 156}, FitArea(489, 313), GetParam().current),
            GetParam().refit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefitScaleTest,
    testing::Values(
        // 150 x 2 = 300 does not fit: nothing larger to take.
        RefitCase{"KeptWithoutRoomToGrow", {{150, 0}}, {1, 0}, {1, 0}},
        // 100 x 2 = 200 fits (FitScale would take x2), but 200 x 4/3 = 266 leaves no room.
        RefitCase{"KeptWhenALargerScaleFitsOnlyJust", {{100, 0}}, {1, 0}, {1, 0}},
        // 80 x 2 = 160, x 4/3 = 213: room to spare; x5 = 400 does not fit.
        RefitCase{"GrowsWithRoomToSpare", {{80, 0}}, {1, 0}, {2, 0}},
        // 4 x 20 = 80, x 4/3 = 106 of 136; x50 = 200 does not fit.
        RefitCase{"GrowsSeveralSteps", {{3, 0}, {0, 4}}, {1, 0}, {2, 1}},
        // A tip outside at the scale held: the largest that fits, as FitScale takes it.
        RefitCase{"ShrinksWhenATipLeaves", {{150, 0}}, {2, 0}, {1, 0}},
        RefitCase{"ShrinksPastTheEdge", {{0, 137}}, {1, 0}, {5, -1}},
        RefitCase{"KeepsTheLargest", {{0, 0}}, {1, 2}, {1, 2}},
        RefitCase{"KeepsTheSmallest", {{1e12L, 0}}, {5, -9}, {5, -9}}),
    CaseName());

}  // namespace
