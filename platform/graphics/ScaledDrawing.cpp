// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/ScaledDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The x range [lo, hi] of the points of one row, empty when lo > hi.
struct Span {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
  bool Empty() const { return lo > hi; }
  void Join(const Span& other) {
    if (other.Empty()) return;
    lo = std::min(lo, other.lo);
    hi = std::max(hi, other.hi);
  }
  void Meet(const Span& other) {
    lo = std::max(lo, other.lo);
    hi = std::min(hi, other.hi);
  }
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The x that satisfy low <= c * x + k <= high.
Span Between(double c, double k, double low, double high) {
  if (c == 0) return low <= k && k <= high ? Span{-kInfinity, kInfinity} : Span{};
  const double a = (low - k) / c;
  const double b = (high - k) / c;
  return {std::min(a, b), std::max(a, b)};
}

// The x of the row at height y within r of (cx, cy).
Span Disc(double cx, double cy, double r, double y) {
  const double dy = y - cy;
  if (std::abs(dy) > r) return {};
  const double half = std::sqrt(r * r - dy * dy);
  return {cx - half, cx + half};
}

}  // namespace

// A wide line is the set of points within r = width / 2 of the segment AB: a capsule, which is
// convex, so each row of pixel centres meets it in one span. That span is the union of what
// the row meets of the two end discs and of the band between them, the points p with
//   |n . (p - A)| <= r       (n the unit normal of AB: within r of the line through A and B)
//   0 <= d . (p - A) <= |d|^2  (d = B - A: between the perpendiculars at A and at B),
// each a linear condition in x for a fixed row. The span's pixels are those whose centres
// x + 0.5 lie in it, clipped to the bitmap before any conversion to integers.
void DrawWideLine(TBitmap& target, double x0, double y0, double x1, double y1, double width,
                  std::uint32_t rgb) {
  const double r = width / 2;
  if (!(r > 0) || target.Width() == 0 || target.Height() == 0) return;
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double length = std::hypot(dx, dy);
  const double top = std::max(0.0, std::floor(std::min(y0, y1) - r - 0.5));
  const double bottom = std::min(target.Height() - 1.0, std::ceil(std::max(y0, y1) + r - 0.5));
  for (double row = top; row <= bottom; ++row) {
    const double y = row + 0.5;
    Span span = Disc(x0, y0, r, y);
    span.Join(Disc(x1, y1, r, y));
    if (length > 0) {
      const double nx = -dy / length;
      const double ny = dx / length;
      Span band = Between(nx, ny * (y - y0) - nx * x0, -r, r);
      band.Meet(Between(dx, dy * (y - y0) - dx * x0, 0, length * length));
      span.Join(band);
    }
    if (span.Empty()) continue;
    const double first = std::max(0.0, std::ceil(span.lo - 0.5));
    const double last = std::min(target.Width() - 1.0, std::floor(span.hi - 0.5));
    if (first > last) continue;
    std::uint32_t* line = target.ScanLine(static_cast<int>(row));
    std::fill(line + static_cast<int>(first), line + static_cast<int>(last) + 1, rgb);
  }
}

void DrawTextMask(TBitmap& target, std::int64_t left, std::int64_t top, const TTextMask& mask,
                  std::uint32_t rgb) {
  for (int y = 0; y < mask.Height; ++y) {
    for (int x = 0; x < mask.Width; ++x) {
      if (mask.Ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.Width) +
                   static_cast<std::size_t>(x)] == 0)
        continue;
      const std::int64_t px = left + x;
      const std::int64_t py = top + y;
      if (target.Contains(px, py)) target.SetPixel(static_cast<int>(px), static_cast<int>(py), rgb);
    }
  }
}

int ScaledSize(int size, double scale) {
  if (size <= 0) return 0;
  return std::max(1, static_cast<int>(std::lround(size * scale)));
}

namespace {

// The source index whose cell holds the centre of target index i, for a stretch of `from`
// cells over `to`.
int SourceIndex(int i, int from, int to) {
  const auto index = static_cast<int>((i + 0.5) * from / to);
  return std::clamp(index, 0, from - 1);
}

}  // namespace

TTextMask EnlargeMask(const TTextMask& mask, double scale) {
  TTextMask large;
  large.Width = ScaledSize(mask.Width, scale);
  large.Height = ScaledSize(mask.Height, scale);
  large.Ink.resize(static_cast<std::size_t>(large.Width) * static_cast<std::size_t>(large.Height));
  for (int y = 0; y < large.Height; ++y) {
    const int sy = SourceIndex(y, mask.Height, large.Height);
    for (int x = 0; x < large.Width; ++x) {
      const int sx = SourceIndex(x, mask.Width, large.Width);
      large.Ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(large.Width) +
                static_cast<std::size_t>(x)] =
          mask.Ink[static_cast<std::size_t>(sy) * static_cast<std::size_t>(mask.Width) +
                   static_cast<std::size_t>(sx)];
    }
  }
  return large;
}

void EnlargeBitmap(const TBitmap& source, TBitmap& target) {
  if (source.Width() == 0 || source.Height() == 0) return;
  for (int y = 0; y < target.Height(); ++y) {
    const std::uint32_t* from = source.ScanLine(SourceIndex(y, source.Height(), target.Height()));
    std::uint32_t* to = target.ScanLine(y);
    for (int x = 0; x < target.Width(); ++x)
      to[x] = from[SourceIndex(x, source.Width(), target.Width())];
  }
}
