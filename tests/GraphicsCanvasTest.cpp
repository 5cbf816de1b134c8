// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/TCanvas.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/graphics/FloodFill.h"
#include "tests/CaseName.h"
#include "tests/PixelArt.h"

namespace {

// Draws `art` into a bitmap: '#' pixels in `ink`, everything else white.
TBitmap fromArt(const std::vector<std::string>& art, std::uint32_t ink) {
  // The first row sets the width for the whole picture, so art needs at least one row and no row
  // may be shorter than the first. Pixels without a '#' are not written; they stay white because a
  // new bitmap starts white.
  TBitmap bitmap(static_cast<int>(art[0].size()), static_cast<int>(art.size()));
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (art[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#')
        bitmap.SetPixel(x, y, ink);
  return bitmap;
}

TEST(FloodFillTest, BorderFillStopsAtTheBorderColourWithFourNeighbours) {
  TBitmap bitmap = fromArt({"......", ".####.", ".#..#.", ".#.#..", ".##..."}, ColorToRGB(clBlack));
  TCanvas canvas(bitmap);
  canvas.Brush.Color = clRed;
  canvas.FloodFill(2, 2, clBlack, TFillStyle::fsBorder);
  // (3, 2) is reached from (2, 2); the diagonal gap at (4, 3) does not leak.
  // clang-format off
  EXPECT_PIXELS(bitmap, ColorToRGB(clRed), {"......",
                                            "......",
                                            "..##..",
                                            "..#...",
                                            "......"});
  // clang-format on
}

// Neither call has a region to fill: the first starts on a pixel of the border colour, the second
// at (5, 5) in a 2 x 2 bitmap. The change counter also catches a fill that notifies without
// painting.
TEST(FloodFillTest, StartingOnTheBorderPaintsNothing) {
  TBitmap bitmap = fromArt({"#.", ".."}, ColorToRGB(clBlack));
  TCanvas canvas(bitmap);
  canvas.Brush.Color = clRed;
  int changes = 0;
  canvas.OnChange = [&](const TRect&) { ++changes; };
  canvas.FloodFill(0, 0, clBlack, TFillStyle::fsBorder);
  canvas.FloodFill(5, 5, clWhite, TFillStyle::fsBorder);  // outside the bitmap
  EXPECT_PIXELS(bitmap, ColorToRGB(clRed), {"..", ".."});
  EXPECT_EQ(changes, 0);
}

TEST(FloodFillTest, SystemColourBorderIsComparedAsGivenAndMatchesNoPixel) {
  // Even with the border's resolved colour painted in the bitmap, the raw value matches nothing.
  TBitmap bitmap = fromArt({"....", ".##.", "...."}, ColorToRGB(clInactiveBorder));
  TCanvas canvas(bitmap);
  // Unlike the border, the brush colour is resolved before painting, so the result is compared
  // with ColorToRGB(clBtnFace).
  canvas.Brush.Color = clBtnFace;
  TRect changed;
  canvas.OnChange = [&](const TRect& rect) { changed = rect; };
  canvas.FloodFill(0, 0, clInactiveBorder, TFillStyle::fsBorder);
  EXPECT_PIXELS(bitmap, ColorToRGB(clBtnFace), {"####", "####", "####"});
  // Right and bottom are exclusive: the whole 4 x 3 bitmap is {0, 0, 4, 3}.
  EXPECT_EQ(changed, (TRect{0, 0, 4, 3}));
}

// Here each painted pixel turns into a border pixel at once. The fill must still cover (1, 1) to
// (3, 1), and must not take the matching colours as a sign that there is nothing to do.
TEST(FloodFillTest, BrushInTheBorderColourStillFillsTheRegion) {
  TBitmap bitmap = fromArt({"#####", "#...#", "#####"}, ColorToRGB(clGreen));
  TCanvas canvas(bitmap);
  canvas.Brush.Color = clGreen;
  canvas.FloodFill(1, 1, clGreen, TFillStyle::fsBorder);
  EXPECT_PIXELS(bitmap, ColorToRGB(clGreen), {"#####", "#####", "#####"});
}

TEST(FloodFillTest, SurfaceFillAndClearBrush) {
  TBitmap bitmap = fromArt({"##.", "#..", "..#"}, ColorToRGB(clBlue));
  TCanvas canvas(bitmap);
  canvas.Brush.Style = TBrushStyle::bsClear;
  // The start pixel is inside the blue region, so it is the clear brush that keeps the bitmap
  // unchanged.
  canvas.FloodFill(0, 0, clBlue, TFillStyle::fsSurface);
  EXPECT_PIXELS(bitmap, ColorToRGB(clBlue), {"##.", "#..", "..#"});
  canvas.Brush.Style = TBrushStyle::bsSolid;
  canvas.Brush.Color = clRed;
  canvas.FloodFill(0, 0, clBlue, TFillStyle::fsSurface);
  // A surface fill spreads over pixels of the given colour. The blue pixel at (2, 2) has no blue
  // neighbour sharing a side, so it is not turned red.
  EXPECT_PIXELS(bitmap, ColorToRGB(clRed), {"##.", "#..", "..."});
}

TEST(FloodFillTest, LargeMazeNeedsNoRecursion) {
  // A serpentine corridor through a 1001 x 1001 bitmap: one connected region of about half a
  // million pixels, which a recursive fill would not survive.
  constexpr int kSize = 1001;
  TBitmap bitmap(kSize, kSize);
  // Odd rows are walls with a single gap, at the right end for y = 1, at the left for y = 3, and
  // so on in turn. That leaves 501 open rows of 1001 pixels plus 500 gaps, 502001 pixels in all.
  for (int y = 1; y < kSize; y += 2)
    for (int x = 0; x < kSize; ++x)
      if (x != ((y / 2) % 2 == 0 ? kSize - 1 : 0)) bitmap.SetPixel(x, y, 0);
  const TRect painted = FloodFill(bitmap, 0, 0, {FillRegion::Kind::UpToBorder, 0x000000}, 0x0000FF);
  EXPECT_EQ(painted, (TRect{0, 0, kSize, kSize}));
  // The last wall, y = 999, has its gap at x = 0, so the corridor enters the bottom row on the
  // left and ends in this corner. Red here means the fill ran the full length.
  EXPECT_EQ(bitmap.Pixel(kSize - 1, kSize - 1), 0x0000FFu);
  EXPECT_EQ(bitmap.Pixel(0, kSize - 2), 0x0000FFu);
}

TEST(CanvasTest, LinesUseThePenAndMoveThePosition) {
  TBitmap bitmap(5, 3);
  TCanvas canvas(bitmap);
  canvas.Pen.Color = clBlue;
  canvas.MoveTo(0, 1);
  canvas.LineTo(4, 1);
  // The first line stops short of its end pixel (4, 1), and this one paints it as its start. Its
  // own end lies above the bitmap: the pixels are clipped, but the pen position is kept as given.
  canvas.LineTo(4, -1);
  EXPECT_EQ(canvas.PenX(), 4);
  EXPECT_EQ(canvas.PenY(), -1);
  EXPECT_PIXELS(bitmap, ColorToRGB(clBlue), {"....#", "#####", "....."});
}

TEST(CanvasTest, DiscardingPixelsLeavesTheBitmapAndStillMovesThePen) {
  TBitmap bitmap = fromArt({"##...", ".....", "....."}, ColorToRGB(clBlack));
  const TBitmap before = bitmap;
  TCanvas canvas(bitmap);
  canvas.TextRasterizer = [](const std::string&) { return TTextMask{1, 1, {1}}; };
  int changes = 0;
  canvas.OnChange = [&](const TRect&) { ++changes; };
  canvas.DiscardPixels = true;
  canvas.MoveTo(0, 1);
  canvas.LineTo(4, 2);
  canvas.FloodFill(4, 0, clBlack, TFillStyle::fsBorder);
  canvas.Draw(0, 0, fromArt({"#"}, ColorToRGB(clRed)));
  canvas.TextOut(2, 2, "x");
  EXPECT_EQ(bitmap.Pixels(), before.Pixels());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(canvas.PenX(), 4);
  EXPECT_EQ(canvas.PenY(), 2);
  canvas.DiscardPixels = false;
  // Starts from (4, 2), where the discarded line left the pen, and shows that drawing works again
  // once the flag is off.
  canvas.LineTo(4, 0);
  EXPECT_NE(bitmap.Pixels(), before.Pixels());
}

struct DrawCase {
  const char* name;
  std::int64_t x, y;
  std::vector<std::string> red;    // where the picture's red pixels landed
  std::vector<std::string> black;  // what is left of the canvas's own pixels
  // Exclusive at the right and bottom; empty when the picture misses the canvas.
  TRect changed;
};

class CanvasDrawTest : public testing::TestWithParam<DrawCase> {};

// The picture's white pixels are copied too, not treated as transparent. A position that is '.' in
// both the red and the black rows is therefore one where white replaced the canvas's black.
TEST_P(CanvasDrawTest, CopiesEveryPixelOfThePictureAndClips) {
  TBitmap bitmap = fromArt({"####", "####", "####"}, ColorToRGB(clBlack));
  const TBitmap picture = fromArt({"#..", "##."}, ColorToRGB(clRed));  // red on white
  TCanvas canvas(bitmap);
  TRect changed;
  canvas.OnChange = [&](const TRect& rect) { changed = rect; };
  canvas.Draw(GetParam().x, GetParam().y, picture);
  EXPECT_EQ(pixelArt(bitmap, ColorToRGB(clRed)), GetParam().red);
  EXPECT_EQ(pixelArt(bitmap, ColorToRGB(clBlack)), GetParam().black);
  EXPECT_EQ(changed, GetParam().changed);
}

// With this as x, adding the picture's width would overflow, and -kFar - 1 is the smallest 64-bit
// value, which cannot be negated. Clipping has to cope with both.
constexpr std::int64_t kFar = std::numeric_limits<std::int64_t>::max();

// At (-1, -1) just the picture's lower row "##." reaches the canvas, without its first pixel: red
// lands at (0, 0) and white at (1, 0), giving {0, 0, 2, 1}. The offsets 4 and -3 are the nearest
// at which a picture 3 wide misses a canvas 4 wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasDrawTest,
    testing::Values(
        DrawCase{"Inside", 1, 1, {"....", ".#..", ".##."}, {"####", "#...", "#..."}, {1, 1, 4, 3}},
        DrawCase{"ClippedTopLeft",
                 -1,
                 -1,
                 {"#...", "....", "...."},
                 {"..##", "####", "####"},
                 {0, 0, 2, 1}},
        DrawCase{"ClippedBottomRight",
                 2,
                 2,
                 {"....", "....", "..#."},
                 {"####", "####", "##.."},
                 {2, 2, 4, 3}},
        DrawCase{"RightOfTheCanvas", 4, 0, {"....", "....", "...."}, {"####", "####", "####"}, {}},
        DrawCase{"LeftOfTheCanvas", -3, 0, {"....", "....", "...."}, {"####", "####", "####"}, {}},
        DrawCase{
            "FarOutside", kFar, -kFar - 1, {"....", "....", "...."}, {"####", "####", "####"}, {}}),
    CaseName());

TEST(ColorTest, PlainAndSystemColours) {
  EXPECT_EQ(ColorToRGB(clBlue), 0xFF0000u);
  SetSystemColorResolver([](int index) { return static_cast<std::uint32_t>(index) * 0x010101u; });
  EXPECT_EQ(ColorToRGB(clBtnFace), 0x0F0F0Fu);
  EXPECT_EQ(ColorToRGB(clInactiveBorder), 0x0B0B0Bu);
  // The resolver outlives this test, so it is reset for later tests in the same process. Without
  // one, system colours fall back to built-in values.
  SetSystemColorResolver(nullptr);
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xC8D0D4u);
}

// fromArt and the tests that draw on a new bitmap rely on this white start.
TEST(BitmapTest, NewBitmapIsWhite) {
  TBitmap bitmap(2, 2);
  EXPECT_PIXELS(bitmap, 0xFFFFFF, {"##", "##"});
  EXPECT_THROW(bitmap.SetSize(-1, 1), std::invalid_argument);
}

}  // namespace
