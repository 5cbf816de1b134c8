// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/Line.h"

#include <algorithm>
#include <stdexcept>

namespace {

__extension__ using Int128 = __int128;

Int128 floorDiv(Int128 a, Int128 b) {  // b > 0
  Int128 q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

Int128 ceilDiv(Int128 a, Int128 b) {
  return -floorDiv(-a, b);
}  // b > 0

// Ties in the minor coordinate go to the smaller screen coordinate, whichever way the line
// runs, so a line covers the same pixels in both directions (apart from the excluded end).
// A bias of 1 rounds a tie toward the start's minor coordinate, 0 away from it; that is 1 where
// the minor axis increases and 0 where it decreases. Indexed by octant: bit 0 set for an
// x-major line, bit 1 for a decreasing x, bit 2 for a decreasing y.
constexpr int kTieBias[8] = {
    1,  // y-major, x increasing, y increasing
    1,  // x-major, x increasing, y increasing
    0,  // y-major, x decreasing, y increasing
    1,  // x-major, x decreasing, y increasing
    1,  // y-major, x increasing, y decreasing
    0,  // x-major, x increasing, y decreasing
    0,  // y-major, x decreasing, y decreasing
    0,  // x-major, x decreasing, y decreasing
};

int tieBias(bool xMajor, int stepX, int stepY) {
  return kTieBias[(xMajor ? 1 : 0) | (stepX < 0 ? 2 : 0) | (stepY < 0 ? 4 : 0)];
}

}  // namespace

// The line has n = max(|dx|, |dy|) pixels (none when the ends coincide). Along the major axis
// pixel i (0 <= i < n) sits i steps from the start; along the minor axis it sits
//     m(i) = floor((2*i*a + n - bias) / (2*n)),      a = |minor difference| <= n,
// that is i*a/n rounded to nearest, a tie going down when bias = 1 and up when bias = 0 (only
// an exact tie, 2*i*a = (2k+1)*n, lands on a multiple of 2n after subtracting the bias).
//
// Clipping keeps that formula: m(i) is non-decreasing, so the i whose minor coordinate is
// inside form one interval. With kLo <= m(i) <= kHi required,
//     m(i) >= kLo  <=>  2*i*a + n - bias >= 2*n*kLo
//                  <=>  i >= ceil((2*n*kLo - n + bias) / (2*a))
//     m(i) <= kHi  <=>  2*i*a + n - bias <  2*n*(kHi + 1)
//                  <=>  i <= floor((2*n*(kHi + 1) - n + bias - 1) / (2*a))
// and the major axis bounds i directly. The walk then starts at the first i inside, with the
// remainder of m(i)'s division rebuilt from the original start, and steps as Bresenham does.
TRect DrawLine(TBitmap& bitmap, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
               std::uint32_t rgb) {
  for (std::int64_t c : {x0, y0, x1, y1}) {
    if (c > kMaxCoordinate || c < -kMaxCoordinate)
      throw std::out_of_range("DrawLine: coordinate out of range");
  }
  const std::int64_t dx = x1 - x0;
  const std::int64_t dy = y1 - y0;
  const int stepX = dx < 0 ? -1 : 1;
  const int stepY = dy < 0 ? -1 : 1;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
  if (n == 0 || bitmap.Width() == 0 || bitmap.Height() == 0) return {};

  const std::int64_t a = xMajor ? std::abs(dy) : std::abs(dx);
  const int bias = tieBias(xMajor, stepX, stepY);
  const std::int64_t major0 = xMajor ? x0 : y0;
  const std::int64_t minor0 = xMajor ? y0 : x0;
  const int majorStep = xMajor ? stepX : stepY;
  const int minorStep = xMajor ? stepY : stepX;
  const std::int64_t majorSize = xMajor ? bitmap.Width() : bitmap.Height();
  const std::int64_t minorSize = xMajor ? bitmap.Height() : bitmap.Width();

  // Steps i whose major coordinate lies inside [0, majorSize).
  Int128 iLo = majorStep > 0 ? -major0 : major0 - (majorSize - 1);
  Int128 iHi = majorStep > 0 ? majorSize - 1 - major0 : major0;
  iLo = std::max<Int128>(iLo, 0);
  iHi = std::min<Int128>(iHi, n - 1);

  // Minor offsets k = m(i) whose coordinate lies inside [0, minorSize).
  Int128 kLo = minorStep > 0 ? -minor0 : minor0 - (minorSize - 1);
  Int128 kHi = minorStep > 0 ? minorSize - 1 - minor0 : minor0;
  kLo = std::max<Int128>(kLo, 0);
  kHi = std::min<Int128>(kHi, a);
  if (kLo > kHi) return {};
  if (a == 0) {
    if (kLo > 0) return {};  // m(i) is always 0
  } else {
    const Int128 twoN = Int128{2} * n;
    iLo = std::max(iLo, ceilDiv(twoN * kLo - n + bias, Int128{2} * a));
    iHi = std::min(iHi, floorDiv(twoN * (kHi + 1) - n + bias - 1, Int128{2} * a));
  }
  if (iLo > iHi) return {};

  // Bresenham from step iLo: m = numerator / 2n, r the remainder.
  const Int128 numerator = Int128{2} * iLo * a + n - bias;
  auto m = static_cast<std::int64_t>(numerator / (Int128{2} * n));
  auto r = static_cast<std::int64_t>(numerator % (Int128{2} * n));
  const std::int64_t twoN = 2 * n;
  const std::int64_t twoA = 2 * a;
  // A line only ever moves one way along each axis, so its first and last pixels span the
  // rectangle it paints.
  TRect painted;
  for (auto i = static_cast<std::int64_t>(iLo); i <= static_cast<std::int64_t>(iHi); ++i) {
    const std::int64_t major = major0 + majorStep * i;
    const std::int64_t minor = minor0 + minorStep * m;
    const std::int64_t x = xMajor ? major : minor;
    const std::int64_t y = xMajor ? minor : major;
    bitmap.SetPixel(static_cast<int>(x), static_cast<int>(y), rgb);
    if (i == static_cast<std::int64_t>(iLo) || i == static_cast<std::int64_t>(iHi))
      painted.Unite({x, y, x + 1, y + 1});
    r += twoA;
    if (r >= twoN) {
      r -= twoN;
      ++m;
    }
  }
  return painted;
}
