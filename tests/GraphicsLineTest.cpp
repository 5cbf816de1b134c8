// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/Line.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "tests/PixelArt.h"

namespace {

constexpr std::uint32_t kInk = 0x123456;

TEST(DrawLineTest, EndPixelIsNotPainted) {
  TBitmap bitmap(6, 3);
  DrawLine(bitmap, 0, 0, 5, 2, kInk);
  // clang-format off
  EXPECT_PIXELS(bitmap, kInk, {"##....",
                               "..##..",
                               "....#."});
  // clang-format on
}

TEST(DrawLineTest, RunsTheSameEitherWayButForTheEnds) {
  // The tie at x = 2 (half-way between rows) goes to the smaller y whichever way the line runs.
  TBitmap forward(5, 2);
  DrawLine(forward, 0, 0, 4, 1, kInk);
  // clang-format off
  EXPECT_PIXELS(forward, kInk, {"###..",
                                "...#."});
  // clang-format on
  TBitmap backward(5, 2);
  DrawLine(backward, 4, 1, 0, 0, kInk);
  // clang-format off
  EXPECT_PIXELS(backward, kInk, {".##..",
                                 "...##"});
  // clang-format on
}

TEST(DrawLineTest, SteepReversedLineTiesToTheSmallerX) {
  TBitmap bitmap(3, 5);
  DrawLine(bitmap, 2, 4, 0, 0, kInk);
  // clang-format off
  EXPECT_PIXELS(bitmap, kInk, {"...",
                               "#..",
                               ".#.",
                               ".#.",
                               "..#"});
  // clang-format on
}

TEST(DrawLineTest, ZeroLengthPaintsNothing) {
  TBitmap bitmap(3, 3);
  EXPECT_TRUE(DrawLine(bitmap, 1, 1, 1, 1, kInk).IsEmpty());
  EXPECT_PIXELS(bitmap, kInk, {"...", "...", "..."});
}

TEST(DrawLineTest, ReturnsThePaintedRectangle) {
  TBitmap bitmap(10, 10);
  EXPECT_EQ(DrawLine(bitmap, 2, 3, 7, 3, kInk), (TRect{2, 3, 7, 4}));
  EXPECT_EQ(DrawLine(bitmap, -5, 1, 20, 1, kInk), (TRect{0, 1, 10, 2}));
}

TEST(DrawLineTest, RejectsCoordinatesBeyondTheLimit) {
  TBitmap bitmap(4, 4);
  EXPECT_THROW(DrawLine(bitmap, 0, 0, kMaxCoordinate + 1, 0, kInk), std::out_of_range);
  EXPECT_NO_THROW(DrawLine(bitmap, 0, 0, kMaxCoordinate, -kMaxCoordinate, kInk));
}

using Pixel = std::pair<std::int64_t, std::int64_t>;

std::set<Pixel> inked(const TBitmap& bitmap, std::int64_t dx, std::int64_t dy) {
  std::set<Pixel> pixels;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.Pixel(x, y) == kInk) pixels.insert({x - dx, y - dy});
  return pixels;
}

// Every line has max(|dx|, |dy|) pixels, one per step of the major axis, each pixel touching the
// previous one, starting at the start and never reaching the end; drawn backwards it covers the
// same pixels but for the two ends.
TEST(DrawLineTest, WholeLinesAreConnectedAndReversible) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, 40);
  for (int round = 0; round < 400; ++round) {
    const int x0 = coordinate(random), y0 = coordinate(random);
    const int x1 = coordinate(random), y1 = coordinate(random);
    SCOPED_TRACE(testing::Message() << "(" << x0 << "," << y0 << ")->(" << x1 << "," << y1 << ")");
    TBitmap forward(41, 41);
    TBitmap backward(41, 41);
    DrawLine(forward, x0, y0, x1, y1, kInk);
    DrawLine(backward, x1, y1, x0, y0, kInk);
    std::set<Pixel> a = inked(forward, 0, 0);
    std::set<Pixel> b = inked(backward, 0, 0);
    const auto n = static_cast<std::size_t>(std::max(std::abs(x1 - x0), std::abs(y1 - y0)));
    ASSERT_EQ(a.size(), n);
    if (n == 0) continue;
    EXPECT_TRUE(a.count({x0, y0}));
    EXPECT_FALSE(a.count({x1, y1}));
    a.insert({x1, y1});
    b.insert({x0, y0});
    EXPECT_EQ(a, b);
  }
}

// Clipping never moves a pixel: a line drawn on a small bitmap paints exactly the pixels that
// the same line, drawn whole on a bitmap large enough to hold it, has inside the small one.
TEST(DrawLineTest, ClippedLineKeepsTheUnclippedPixels) {
  constexpr int kSmallW = 37, kSmallH = 23, kOffset = 200;
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coordinate(-150, 180);
  for (int round = 0; round < 2000; ++round) {
    const int x0 = coordinate(random), y0 = coordinate(random);
    const int x1 = coordinate(random), y1 = coordinate(random);
    SCOPED_TRACE(testing::Message() << "(" << x0 << "," << y0 << ")->(" << x1 << "," << y1 << ")");
    TBitmap small(kSmallW, kSmallH);
    TBitmap large(2 * kOffset, 2 * kOffset);
    DrawLine(small, x0, y0, x1, y1, kInk);
    DrawLine(large, x0 + kOffset, y0 + kOffset, x1 + kOffset, y1 + kOffset, kInk);
    std::set<Pixel> expected;
    for (const Pixel& p : inked(large, kOffset, kOffset))
      if (p.first >= 0 && p.first < kSmallW && p.second >= 0 && p.second < kSmallH)
        expected.insert(p);
    ASSERT_EQ(inked(small, 0, 0), expected);
  }
}

TEST(DrawLineTest, HugeLinesAreClippedExactly) {
  // A horizontal shaft of magnitude 2147483647 from the plot's centre paints to the right edge.
  TBitmap bitmap(489, 313);
  DrawLine(bitmap, 244, 156, 244 + 2147483647LL, 156, kInk);
  const std::set<Pixel> pixels = inked(bitmap, 0, 0);
  EXPECT_EQ(pixels.size(), 245u);
  EXPECT_TRUE(pixels.count({244, 156}));
  EXPECT_TRUE(pixels.count({488, 156}));

  // A long shallow line through the bitmap: compare with the same line shifted so that its
  // crossing lies near its start, where a bitmap can hold all of the part drawn.
  TBitmap far(100, 100);
  DrawLine(far, -4000000000LL, -1, 4000000000LL, 101, kInk);
  // Pixel i from the start sits at y = -1 + round(i * 102 / 8e9); inside the bitmap x runs
  // 0..99, i = 4e9 + x, so y = -1 + round((4e9 + x) * 102 / 8e9) = -1 + 51 = 50 throughout.
  const std::set<Pixel> crossing = inked(far, 0, 0);
  ASSERT_EQ(crossing.size(), 100u);
  for (const Pixel& p : crossing) EXPECT_EQ(p.second, 50);
}

}  // namespace
