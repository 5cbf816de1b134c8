// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/GoldenPicture.h"
#include "tests/WindowFixture.h"

namespace {

struct Point {
  int x;
  int y;
};

TEST_F(WindowTest, StartPlotHasBackgroundAxesAndFourArrows) {
  const TBitmap& bitmap = *form->Anteprima->Bitmap();
  ASSERT_EQ(bitmap.Width(), 489);
  ASSERT_EQ(bitmap.Height(), 313);
  EXPECT_EQ(plot(10, 10), ColorToRGB(clBtnFace));
  EXPECT_EQ(plot(480, 300), ColorToRGB(clBtnFace));
  // Axes through y = 156 and x = 244, edge to edge.
  for (Point p : {Point{0, 156}, Point{100, 156}, Point{488, 156}, Point{244, 0}, Point{244, 312}})
    EXPECT_EQ(plot(p.x, p.y), ColorToRGB(clBlack)) << p.x << "," << p.y;
  EXPECT_EQ(plot(0, 155), ColorToRGB(clBtnFace));

  // Every shaft starts at the centre; the white one, drawn last, covers the others there.
  EXPECT_EQ(plot(244, 156), ColorToRGB(clWhite));

  struct Arrow {
    TColor colour;
    Point tip;
    Point barbEnds[2];
  };
  const Arrow arrows[] = {{clGreen, {356, 115}, {{350, 122}, {347, 114}}},
                          {clRed, {398, 49}, {{394, 58}, {389, 49}}},
                          {clWhite, {316, 183}, {{307, 184}, {310, 176}}}};
  for (const Arrow& arrow : arrows) {
    // The tip is the barbs' first pixel; a barb's own end pixel is not painted.
    EXPECT_EQ(plot(arrow.tip.x, arrow.tip.y), ColorToRGB(arrow.colour)) << arrow.tip.x;
    for (Point end : arrow.barbEnds)
      EXPECT_NE(plot(end.x, end.y), ColorToRGB(arrow.colour)) << end.x << "," << end.y;
  }
  // The green barbs' last painted pixels, one step short of their ends.
  EXPECT_EQ(plot(351, 121), ColorToRGB(clGreen));
  EXPECT_EQ(plot(348, 114), ColorToRGB(clGreen));
  // The blue shaft ends at (283, 87), where its barbs begin.
  EXPECT_EQ(plot(283, 87), ColorToRGB(clBlue));
  EXPECT_EQ(plot(283, 86), ColorToRGB(clBtnFace));
}

// The whole default plot against tests/golden/default-plot.png, a reviewed picture: background,
// both axes, the four shafts and all eight barbs.
TEST_F(WindowTest, StartPlotMatchesTheReviewedPictureInEveryPixel) {
  EXPECT_TRUE(PlotMatchesGolden(*form->Anteprima->Bitmap(), "default-plot"));
}

TEST_F(WindowTest, SwatchesAreSolidSquaresOfTheirColours) {
  const std::pair<TImage*, TColor> swatches[] = {{form->Image1, clGreen},
                                                 {form->Image2, clBlue},
                                                 {form->Image3, clRed},
                                                 {form->Image4, clWhite}};
  for (const auto& [image, colour] : swatches) {
    const TBitmap* bitmap = image->Bitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 10);
    EXPECT_EQ(bitmap->Pixels(), std::vector<std::uint32_t>(100, ColorToRGB(colour)));
    // The same at every size (each pixel enlarged): 2.5 times as large, 25 x 25 of the colour.
    EXPECT_EQ(image->ScaledPicture(2.5).Pixels(),
              std::vector<std::uint32_t>(625, ColorToRGB(colour)));
  }
}

TEST_F(WindowTest, ZeroMagnitudeDrawsOnlyTheBarbsFromTheCentre) {
  form->IntensitaB->SetText("");
  form->IntensitaA->SetText("0");
  // No shaft: its start and end coincide. Barbs of 7 and 9 pixels share the centre pixel.
  EXPECT_EQ(countInPlot(clGreen), 15u);
  EXPECT_EQ(plot(244, 156), ColorToRGB(clGreen));
  EXPECT_NE(plot(238, 163), ColorToRGB(clGreen));
  EXPECT_NE(plot(235, 155), ColorToRGB(clGreen));
}

TEST_F(WindowTest, NegativeMagnitudeTipIsOppositeAndBarbsOpenAway) {
  form->IntensitaB->SetText("");
  form->IntensitaA->SetText("-100");
  form->AngoloA->SetText("0");
  // Shaft from the centre leftwards to (144, 156); barbs toward x = 136, away from the centre.
  EXPECT_EQ(plot(145, 156), ColorToRGB(clGreen));
  EXPECT_EQ(plot(144, 156), ColorToRGB(clGreen));
  EXPECT_EQ(plot(143, 156), ColorToRGB(clBlack));
  EXPECT_EQ(plot(137, 160), ColorToRGB(clGreen));
  EXPECT_EQ(plot(137, 152), ColorToRGB(clGreen));
  EXPECT_NE(plot(136, 161), ColorToRGB(clGreen));
  EXPECT_NE(plot(136, 151), ColorToRGB(clGreen));
  EXPECT_EQ(countInPlot(clGreen), 100u + 8u + 8u - 1u);
}

TEST_F(WindowTest, HugeMagnitudesAreClippedToThePlot) {
  setInputs("2147483647", "0", "2147483647", "90");
  EXPECT_TRUE(errors.empty());
  // Green runs right along the axis row to the edge, blue straight up to the top edge.
  EXPECT_EQ(plot(488, 156), ColorToRGB(clGreen));
  EXPECT_EQ(plot(244, 0), ColorToRGB(clBlue));
}

}  // namespace
