// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// A 32-bit bitmap; each pixel holds an RGB value as $00BBGGRR. A new or resized bitmap is
// white.
class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(int width, int height) { SetSize(width, height); }

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  void SetSize(int width, int height);

  bool Contains(std::int64_t x, std::int64_t y) const {
    return x >= 0 && y >= 0 && x < m_width && y < m_height;
  }
  // Callers keep (x, y) inside the bitmap.
  std::uint32_t Pixel(int x, int y) const { return m_pixels[index(x, y)]; }
  void SetPixel(int x, int y, std::uint32_t rgb) { m_pixels[index(x, y)] = rgb; }

  const std::vector<std::uint32_t>& Pixels() const { return m_pixels; }
  // The Width() pixels of row y, left to right; callers keep y inside the bitmap.
  std::uint32_t* ScanLine(int y) { return m_pixels.data() + index(0, y); }
  const std::uint32_t* ScanLine(int y) const { return m_pixels.data() + index(0, y); }
  // The pixels row by row, Width() to a row, for code that works on whole runs.
  std::uint32_t* Data() { return m_pixels.data(); }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
           static_cast<std::size_t>(x);
  }

  int m_width = 0;
  int m_height = 0;
  std::vector<std::uint32_t> m_pixels;
};
