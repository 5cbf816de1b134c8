// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing at a scale: wide lines against a brute-force distance test, enlarged masks and
// bitmaps as pixel art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/graphics/ScaledDrawing.h"
#include "tests/PixelArt.h"

namespace {

constexpr std::uint32_t kInk = 0x123456;

// Whether the point (px, py) lies within r of the segment, by projecting it on the segment and
// clamping: the definition, with none of the row-by-row spans of the code under test.
bool withinOfSegment(double px, double py, double x0, double y0, double x1, double y1, double r) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double lengthSquared = dx * dx + dy * dy;
  double t = lengthSquared > 0 ? ((px - x0) * dx + (py - y0) * dy) / lengthSquared : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) <= r;
}

struct WideLineCase {
  const char* name;
  double x0, y0, x1, y1, width;
};

class WideLineTest : public testing::TestWithParam<WideLineCase> {};

// Every pixel of a 64 x 48 bitmap is painted exactly when its centre is within half the width
// of the segment. Pixel centres exactly on the boundary are avoided by the quarter offsets.
TEST_P(WideLineTest, PaintsExactlyThePixelsWhoseCentresLieWithinHalfTheWidth) {
  const WideLineCase& c = GetParam();
  TBitmap bitmap(64, 48);
  DrawWideLine(bitmap, c.x0, c.y0, c.x1, c.y1, c.width, kInk);
  int painted = 0;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      const bool inside = withinOfSegment(x + 0.5, y + 0.5, c.x0, c.y0, c.x1, c.y1, c.width / 2);
      painted += bitmap.Pixel(x, y) == kInk ? 1 : 0;
      ASSERT_EQ(bitmap.Pixel(x, y) == kInk, inside) << x << "," << y;
    }
  // Each case meets the bitmap; one that painted nothing would prove little.
  EXPECT_GT(painted, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, WideLineTest,
    testing::Values(WideLineCase{"Horizontal", 3.25, 10.25, 50.25, 10.25, 3},
                    WideLineCase{"Vertical", 20.25, 2.25, 20.25, 40.25, 4.5},
                    WideLineCase{"Diagonal", 2.25, 3.25, 60.25, 44.25, 2.5},
                    WideLineCase{"SteepBackwards", 40.25, 45.25, 30.25, 1.25, 3.5},
                    WideLineCase{"Dot", 30.25, 20.25, 30.25, 20.25, 7},
                    WideLineCase{"OnePixelWide", 5.25, 5.25, 58.25, 37.25, 1},
                    WideLineCase{"FarOutside", -1e9 + 0.25, -1e9 + 0.25, 1e9 + 0.25, 1e9 + 0.25, 6},
                    WideLineCase{"EndsOutsideTheLeft", -500.25, 30.25, 10.25, 20.25, 5},
                    WideLineCase{"CrossesTheCornerOnly", -10.25, 5.25, 5.25, -10.25, 9}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(WideLineTest, AThickerLineCoversMoreOfARowAcrossIt) {
  // A vertical line across row 20: the run of painted pixels is the width, to a pixel.
  for (const double width : {1.0, 2.0, 3.0, 4.5, 7.0}) {
    TBitmap bitmap(40, 40);
    DrawWideLine(bitmap, 20, 0, 20, 40, width, kInk);
    int run = 0;
    for (int x = 0; x < 40; ++x) run += bitmap.Pixel(x, 20) == kInk ? 1 : 0;
    EXPECT_NEAR(run, width, 1.0) << width;
  }
}

TEST(WideLineTest, NothingIsPaintedForNoWidthOrAnEmptyBitmap) {
  TBitmap bitmap(8, 8);
  DrawWideLine(bitmap, 0, 4, 8, 4, 0, kInk);
  EXPECT_EQ(bitmap.Pixels(), std::vector<std::uint32_t>(64, 0xFFFFFF));
  TBitmap empty;
  DrawWideLine(empty, 0, 0, 8, 8, 3, kInk);  // no pixel to touch
}

TTextMask maskOf(const std::vector<std::string>& rows) {
  TTextMask mask;
  mask.Height = static_cast<int>(rows.size());
  mask.Width = static_cast<int>(rows.front().size());
  for (const std::string& row : rows)
    for (const char cell : row) mask.Ink.push_back(cell == '#' ? 1 : 0);
  return mask;
}

std::vector<std::string> artOf(const TTextMask& mask) {
  TBitmap bitmap(mask.Width, mask.Height);
  DrawTextMask(bitmap, 0, 0, mask, kInk);
  return pixelArt(bitmap, kInk);
}

TEST(EnlargeMaskTest, EachCellTakesTheCellItsCentreFallsIn) {
  const TTextMask mask = maskOf({"#.", ".#"});
  EXPECT_EQ(artOf(EnlargeMask(mask, 2)),
            (std::vector<std::string>{"##..", "##..", "..##", "..##"}));
  // 1.5 times: 3 x 3, the middle row and column from the second cell (centre 1.5 / 1.5 = 1).
  EXPECT_EQ(artOf(EnlargeMask(mask, 1.5)), (std::vector<std::string>{"#..", ".##", ".##"}));
  EXPECT_EQ(artOf(EnlargeMask(mask, 1)), artOf(mask));
}

TEST(DrawTextMaskTest, ClipsAtEverySide) {
  const TTextMask mask = maskOf({"###", "#.#", "###"});
  TBitmap bitmap(4, 3);
  DrawTextMask(bitmap, -1, 1, mask, kInk);
  DrawTextMask(bitmap, 2, -2, mask, kInk);
  EXPECT_PIXELS(bitmap, kInk, {"..##", "##..", ".#.."});
}

TEST(EnlargeBitmapTest, ASquareForEachPixelAtAWholeFactorAndTheNearestOtherwise) {
  TBitmap source(2, 1);
  source.SetPixel(0, 0, kInk);
  TBitmap twice(4, 2);
  EnlargeBitmap(source, twice);
  EXPECT_PIXELS(twice, kInk, {"##..", "##.."});
  TBitmap stretched(5, 1);  // 2.5 times: centres 0.5..4.5 over 2.5 fall in 0, 0, 1, 1, 1
  EnlargeBitmap(source, stretched);
  EXPECT_PIXELS(stretched, kInk, {"##..."});
}

TEST(ScaledSizeTest, RoundsAndKeepsAPixel) {
  EXPECT_EQ(ScaledSize(489, 1), 489);
  EXPECT_EQ(ScaledSize(489, 2.5), 1223);  // 1222.5 rounds away from zero
  EXPECT_EQ(ScaledSize(313, 3), 939);
  EXPECT_EQ(ScaledSize(1, 0.1), 1);
  EXPECT_EQ(ScaledSize(0, 3), 0);
}

}  // namespace
