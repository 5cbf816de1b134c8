// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/TBitmap.h"

// Renders a bitmap as rows of text: '#' for pixels of `ink`, '.' for anything else.
inline std::vector<std::string> pixelArt(const TBitmap& bitmap, std::uint32_t ink) {
  std::vector<std::string> rows;
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::string row;
    for (int x = 0; x < bitmap.Width(); ++x) row += bitmap.Pixel(x, y) == ink ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

#define EXPECT_PIXELS(bitmap, ink, ...) \
  EXPECT_EQ(pixelArt(bitmap, ink), (std::vector<std::string> __VA_ARGS__))
