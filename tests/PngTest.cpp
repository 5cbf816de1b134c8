// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG encoder against Qt's decoder (libpng and zlib, which check every chunk's CRC and the
// stream's Adler-32): the pictures it writes decode to the same pixels, with a colour table
// exactly where they have at most 256 colours.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QImage>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "platform/graphics/Png.h"
#include "platform/rtl/Exceptions.h"
#include "tests/CaseName.h"

namespace {

// A pixel of TBitmap ($00BBGGRR) as Qt's QRgb.
QRgb asQRgb(std::uint32_t pixel) {
  return qRgb(static_cast<int>(pixel & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
              static_cast<int>((pixel >> 16) & 0xFF));
}

TBitmap paint(int width, int height, const std::function<std::uint32_t(int, int)>& colour) {
  TBitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, colour(x, y));
  return bitmap;
}

// The colour type in the header: 3 with a colour table, 2 for RGB.
int colourType(const std::string& png) {
  return png.size() > 25 ? static_cast<unsigned char>(png[25]) : -1;
}

struct Picture {
  std::string name;
  int width;
  int height;
  std::function<std::uint32_t(int, int)> colour;
  bool indexed;
};

void PrintTo(const Picture& picture, std::ostream* out) {
  *out << picture.name;
}

class PngRoundTripTest : public testing::TestWithParam<Picture> {};

TEST_P(PngRoundTripTest, DecodesToTheSamePixels) {
  const Picture& picture = GetParam();
  const TBitmap bitmap = paint(picture.width, picture.height, picture.colour);
  const std::string png = EncodePng(bitmap);
  EXPECT_EQ(colourType(png), picture.indexed ? 3 : 2);
  QImage decoded;
  ASSERT_TRUE(decoded.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                   static_cast<int>(png.size()), "png"));
  ASSERT_EQ(decoded.width(), picture.width);
  ASSERT_EQ(decoded.height(), picture.height);
  int differing = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (decoded.pixel(x, y) != asQRgb(bitmap.Pixel(x, y))) ++differing;
  EXPECT_EQ(differing, 0);
  // The same pixels give the same bytes.
  EXPECT_EQ(EncodePng(bitmap), png);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngRoundTripTest,
    testing::Values(
        Picture{"OnePixel", 1, 1, [](int, int) { return 0x00336699u; }, true},
        Picture{"OneRowLongerThanAMatch", 1000, 1, [](int x, int) { return x < 700 ? 0u : 0xFFu; },
                true},
        Picture{"FlatWithLines", 489, 313,
                [](int x, int y) {
                  if (y == 156 || x == 244) return 0x000000u;
                  if (x == y) return 0x008000u;
                  return 0xF0F0F0u;
                },
                true},
        // Exactly as many colours as a table holds, then one more.
        Picture{"TwoHundredFiftySixColours", 16, 16,
                [](int x, int y) { return static_cast<std::uint32_t>(y * 16 + x) * 0x010101u; },
                true},
        Picture{"TwoHundredFiftySevenColours", 257, 2,
                [](int x, int y) { return y == 0 ? static_cast<std::uint32_t>(x) * 0x0103u : 7u; },
                false},
        // The upper byte of a pixel is not part of its colour: 256 colours, each also with it set.
        Picture{"UpperByteIgnored", 16, 32,
                [](int x, int y) {
                  return (y >= 16 ? 0xFF000000u : 0u) |
                         static_cast<std::uint32_t>((y % 16) * 16 + x) * 0x010101u;
                },
                true},
        // Every pixel its own colour: few repeats, and the farthest distances.
        Picture{"Noise", 300, 200,
                [](int x, int y) {
                  std::uint32_t h = static_cast<std::uint32_t>(x * 7919 + y * 104729);
                  h ^= h >> 13;
                  h *= 0x5BD1E995u;
                  return (h ^ (h >> 15)) & 0xFFFFFFu;
                },
                false},
        Picture{"Large", 2000, 1500,
                [](int x, int y) {
                  return static_cast<std::uint32_t>((x / 37 + y / 23) % 5) * 0x203040u +
                         static_cast<std::uint32_t>(x == y);
                },
                true}),
    CaseName());

// The bytes of a fixed picture never change: a picture saved on the desktop and on the page, in
// this version and the next, is the same file.
TEST(PngTest, AFixedPictureHasFixedBytes) {
  const TBitmap bitmap = paint(64, 48, [](int x, int y) {
    if (x == y) return 0x0000FFu;
    return (x / 8 + y / 8) % 2 == 0 ? 0xFFFFFFu : 0x808000u;
  });
  const std::string png = EncodePng(bitmap);
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray(png.data(), static_cast<qsizetype>(png.size())),
                               QCryptographicHash::Sha256)
          .toHex();
  EXPECT_EQ(digest.toStdString(),
            "3669685f07659352a3e007f75386e4fdd858f8cccef907bc1492df21ec68867b");
}

// Flat colours are packed: a million pixels of one colour take a few kilobytes, not the
// megabyte that the pixels alone would.
TEST(PngTest, FlatColoursArePacked) {
  const std::string png = EncodePng(paint(1000, 1000, [](int, int) { return 0xF0F0F0u; }));
  EXPECT_LT(png.size(), 8000u);
}

TEST(PngTest, AnEmptyBitmapCannotBeEncoded) {
  EXPECT_THROW(EncodePng(TBitmap()), EWriteError);
}

}  // namespace
