// SPDX-License-Identifier: GPL-3.0-or-later
// The fast border fill against the reference fill on many random bitmaps: the same pixels and
// the same painted rectangle for every start point, region and brush.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <random>

#include "platform/graphics/FloodFill.h"
#include "tests/ReferenceFloodFill.h"

namespace {

// A few colours only, so that borders, surfaces and brushes often coincide with what is drawn.
constexpr std::array<std::uint32_t, 5> kPalette{0xFFFFFF, 0x000000, 0x0000FF, 0x808080, 0x8000000B};

class RandomPicture {
 public:
  explicit RandomPicture(unsigned streamNumber) : m_random(streamNumber) {}

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
  std::uint32_t Colour() {
    return kPalette[static_cast<std::size_t>(Between(0, kPalette.size() - 1))];
  }

  // A background with rectangles (outlined and solid), rings, straight strokes and specks.
  TBitmap Make(int width, int height) {
    TBitmap bitmap(width, height);
    const std::uint32_t background = Colour();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, background);
    const int shapes = Between(0, 2 + width * height / 40);
    for (int i = 0; i < shapes; ++i) {
      const std::uint32_t ink = Colour();
      const int left = Between(0, width - 1);
      const int top = Between(0, height - 1);
      const int right = std::min(width - 1, left + Between(0, 12));
      const int bottom = std::min(height - 1, top + Between(0, 12));
      const int kind = Between(0, 3);
      for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
          const bool edge = x == left || x == right || y == top || y == bottom;
          const bool stroke = kind == 2 && (y == top || x == left);
          const bool speck = kind == 3 && x == left && y == top;
          if ((kind == 0 && edge) || kind == 1 || stroke || speck) bitmap.SetPixel(x, y, ink);
        }
    }
    return bitmap;
  }

 private:
  std::mt19937 m_random;
};

struct Size {
  const char* name;
  int width, height, pictures;
};

void PrintTo(const Size& size, std::ostream* out) {
  *out << size.name;
}

class FloodFillCompareTest : public testing::TestWithParam<Size> {};

TEST_P(FloodFillCompareTest, SamePixelsAndRectangleAsTheReference) {
  const Size size = GetParam();
  RandomPicture random(static_cast<unsigned>(size.width * 1000 + size.height));
  for (int picture = 0; picture < size.pictures; ++picture) {
    const int width = random.Between(1, size.width);
    const int height = random.Between(1, size.height);
    const TBitmap original = random.Make(width, height);
    for (int fill = 0; fill < 4; ++fill) {
      const FillRegion region{
          random.Between(0, 1) == 0 ? FillRegion::Kind::UpToBorder : FillRegion::Kind::SameSurface,
          random.Colour()};
      const std::uint32_t brush = random.Colour();
      const int x = random.Between(-1, width);  // now and then just outside
      const int y = random.Between(-1, height);
      TBitmap fast = original;
      TBitmap slow = original;
      const TRect fastRect = FloodFill(fast, x, y, region, brush);
      const TRect slowRect = ReferenceFloodFill(slow, x, y, region, brush);
      ASSERT_EQ(fast.Pixels(), slow.Pixels())
          << "picture " << picture << " (" << width << " x " << height << "), start " << x << ","
          << y << ", region value " << region.value << ", brush " << brush;
      ASSERT_EQ(fastRect, slowRect) << "picture " << picture;
    }
  }
}

// Widths around multiples of 64 exercise the visited bits across word boundaries.
INSTANTIATE_TEST_SUITE_P(RandomBitmaps, FloodFillCompareTest,
                         testing::Values(Size{"Tiny", 4, 4, 3000}, Size{"Small", 24, 16, 1500},
                                         Size{"WordEdges", 130, 40, 300},
                                         Size{"PlotSized", 489, 313, 20}),
                         [](const testing::TestParamInfo<Size>& row) { return row.param.name; });

TEST(FloodFillCompareTest, CorridorsAroundClosedShapes) {
  // Rings of border colour on a grid: the fill winds through the corridors and leaves every
  // hole alone, from every corner.
  TBitmap maze(67, 45);
  for (int y = 0; y < maze.Height(); ++y)
    for (int x = 0; x < maze.Width(); ++x) {
      const int cx = x % 6;
      const int cy = y % 6;
      const bool ring =
          cx >= 1 && cx <= 4 && cy >= 1 && cy <= 4 && !(cx >= 2 && cx <= 3 && cy >= 2 && cy <= 3);
      if (ring) maze.SetPixel(x, y, 0x000000);
    }
  for (const auto& [x, y] : {std::pair{0, 0}, {66, 44}, {0, 44}, {66, 0}, {2, 2}}) {
    TBitmap fast = maze;
    TBitmap slow = maze;
    const FillRegion region{FillRegion::Kind::UpToBorder, 0x000000};
    EXPECT_EQ(FloodFill(fast, x, y, region, 0x00FF00),
              ReferenceFloodFill(slow, x, y, region, 0x00FF00));
    EXPECT_EQ(fast.Pixels(), slow.Pixels()) << "from " << x << "," << y;
  }
}

}  // namespace
