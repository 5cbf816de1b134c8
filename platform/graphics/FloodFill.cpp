// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/FloodFill.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Word = std::uint64_t;
constexpr int kWordBits = 64;

// Visited pixels, one bit each, kept only for the rows the fill has painted. Those rows always
// form one unbroken band around the start row (each new run touches a painted row), so the
// band grows by one row at a time at either end and its memory follows what is painted.
class VisitedRows {
 public:
  VisitedRows(int width, int startRow)
      : m_words(static_cast<std::size_t>((width + kWordBits - 1) / kWordBits)),
        m_startRow(startRow) {
    m_below.reserve(kRowsPerBlock);
    m_above.reserve(kRowsPerBlock);
  }

  // The row's bits, or null while nothing in the row is painted.
  const Word* Find(int y) const {
    const std::vector<Word*>& side = y >= m_startRow ? m_below : m_above;
    const std::size_t i = slot(y);
    return i < side.size() ? side[i] : nullptr;
  }

  // Marks x in [left, right] of row y; the row is adjacent to the band or inside it. A row
  // beyond that would break the band, and with it the row slots: checked in every build, as it
  // costs one comparison per run.
  void Mark(int y, int left, int right) {
    std::vector<Word*>& side = y >= m_startRow ? m_below : m_above;
    const std::size_t i = slot(y);
    if (i > side.size()) {
      std::fputs("FloodFill: a painted row outside the band of painted rows\n", stderr);
      std::abort();
    }
    if (i == side.size()) side.push_back(newRow());
    Word* bits = side[i];
    const int first = left / kWordBits;
    const int last = right / kWordBits;
    const Word head = ~Word{0} << (left % kWordBits);
    const Word tail = ~Word{0} >> (kWordBits - 1 - right % kWordBits);
    if (first == last) {
      bits[first] |= head & tail;
      return;
    }
    bits[first] |= head;
    std::fill(bits + first + 1, bits + last, ~Word{0});
    bits[last] |= tail;
  }

 private:
  static constexpr std::size_t kRowsPerBlock = 64;

  std::size_t slot(int y) const {
    return static_cast<std::size_t>(y >= m_startRow ? y - m_startRow : m_startRow - 1 - y);
  }

  // Zeroed bits for one more row, from blocks of rows that are allocated as needed and never
  // move, so the rows handed out stay where they are.
  Word* newRow() {
    if (m_rowsLeft == 0) {
      m_blocks.push_back(std::make_unique<Word[]>(kRowsPerBlock * m_words));
      m_rowsLeft = kRowsPerBlock;
    }
    --m_rowsLeft;
    return m_blocks.back().get() + m_rowsLeft * m_words;
  }

  std::size_t m_words;
  int m_startRow;
  std::vector<Word*> m_below;  // rows startRow, startRow + 1, ...
  std::vector<Word*> m_above;  // rows startRow - 1, startRow - 2, ...
  std::vector<std::unique_ptr<Word[]>> m_blocks;
  std::size_t m_rowsLeft = 0;  // unused rows in the last block
};

// The first unvisited x in [from, end), or end.
int nextClear(const Word* bits, int from, int end) {
  if (bits == nullptr || from >= end) return from;
  int word = from / kWordBits;
  Word w = ~bits[word] & (~Word{0} << (from % kWordBits));
  while (w == 0) {
    if (++word * kWordBits >= end) return end;
    w = ~bits[word];
  }
  return std::min(end, word * kWordBits + std::countr_zero(w));
}

// The region as a compile-time choice, so the pixel loops below compare with one value only.
template <FillRegion::Kind kKind>
bool inRegion(std::uint32_t pixel, std::uint32_t value) {
  return (pixel == value) == (kKind == FillRegion::Kind::SameSurface);
}

// Four pixels side by side, for GCC's and Clang's portable vector arithmetic (a machine
// without vector registers gets plain code).
using Lanes = std::uint32_t __attribute__((vector_size(16)));
using LanePairs = std::uint64_t __attribute__((vector_size(16)));

// Paints rgb from `from` rightwards while the pixels are in the region, up to `end`; returns
// the first x not painted. Sixteen pixels are compared at a time without a branch and, when all
// are in, written at once. The pixels are the run's own, so painting them during the scan
// changes nothing that is read later.
template <FillRegion::Kind kKind>
int paintRight(std::uint32_t* row, int from, int end, std::uint32_t value, std::uint32_t rgb) {
  constexpr int kLanes = 4;
  constexpr int kBlock = 4 * kLanes;
  constexpr int kTwoLanes = 2 * kLanes;
  constexpr int kThreeLanes = 3 * kLanes;
  const Lanes border = {value, value, value, value};
  const Lanes brush = {rgb, rgb, rgb, rgb};
  int x = from;
  for (; end - x >= kBlock; x += kBlock) {
    Lanes q0, q1, q2, q3;
    std::memcpy(&q0, row + x, sizeof q0);
    std::memcpy(&q1, row + x + kLanes, sizeof q1);
    std::memcpy(&q2, row + x + kTwoLanes, sizeof q2);
    std::memcpy(&q3, row + x + kThreeLanes, sizeof q3);
    Lanes outside;
    if constexpr (kKind == FillRegion::Kind::SameSurface) {
      outside = (q0 != border) | (q1 != border) | (q2 != border) | (q3 != border);
    } else {
      outside = (q0 == border) | (q1 == border) | (q2 == border) | (q3 == border);
    }
    const auto halves = reinterpret_cast<LanePairs>(outside);
    if ((halves[0] | halves[1]) != 0) break;
    std::memcpy(row + x, &brush, sizeof brush);
    std::memcpy(row + x + kLanes, &brush, sizeof brush);
    std::memcpy(row + x + kTwoLanes, &brush, sizeof brush);
    std::memcpy(row + x + kThreeLanes, &brush, sizeof brush);
  }
  for (; x < end && inRegion<kKind>(row[x], value); ++x) row[x] = rgb;
  return x;
}

// The last x in [begin, from] whose pixel is outside the region, or begin - 1.
template <FillRegion::Kind kKind>
int regionBegin(const std::uint32_t* row, int from, int begin, std::uint32_t value) {
  int x = from;
  while (x >= begin && inRegion<kKind>(row[x], value)) --x;
  return x;
}

struct Segment {
  int y;  // a row whose pixels left..right are painted
  int left;
  int right;  // inclusive
  int dy;     // the row to search next: y + dy
};

template <FillRegion::Kind kKind>
TRect fill(TBitmap& bitmap, int seedX, int seedY, std::uint32_t value, std::uint32_t rgb) {
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  VisitedRows visited(width, seedY);
  int minX = seedX;
  int maxX = seedX;
  int minY = seedY;
  int maxY = seedY;
  // Widens the open pixel (px, row) into its run, paints it and marks it visited; returns the
  // run's ends. Leftwards only when asked: a run found after a closed pixel starts there.
  // Widening stops only at closed pixels and never needs the visited bits: every painted run
  // is widened until closed pixels on both sides, so a visited pixel never has an open
  // neighbour in its row, and a run grown from an open pixel cannot reach one.
  auto paintRun = [&](int row, int px, bool widenLeft) {
    std::uint32_t* pixelRow = bitmap.ScanLine(row);
    int left = px;
    if (widenLeft && px > 0) {
      left = regionBegin<kKind>(pixelRow, px - 1, 0, value) + 1;
      std::fill(pixelRow + left, pixelRow + px, rgb);
    }
    const int right = paintRight<kKind>(pixelRow, px, width, value, rgb) - 1;
    visited.Mark(row, left, right);
    minX = std::min(minX, left);
    maxX = std::max(maxX, right);
    minY = std::min(minY, row);
    maxY = std::max(maxY, row);
    return std::pair{left, right};
  };

  std::vector<Segment> stack;
  stack.reserve(64);
  {
    const auto [left, right] = paintRun(seedY, seedX, true);
    stack.push_back({seedY, left, right, 1});
    stack.push_back({seedY, left, right, -1});
  }
  while (!stack.empty()) {
    const Segment parent = stack.back();
    stack.pop_back();
    const int row = parent.y + parent.dy;
    if (row < 0 || row >= height) continue;
    const std::uint32_t* pixelRow = bitmap.ScanLine(row);
    const Word* bits = visited.Find(row);

    int px = parent.left;
    while (px <= parent.right) {
      // Skip to the next open pixel under the parent.
      px = nextClear(bits, px, parent.right + 1);
      if (px > parent.right) break;
      if (!inRegion<kKind>(pixelRow[px], value)) {
        ++px;
        continue;
      }
      const auto [left, right] = paintRun(row, px, px == parent.left);
      bits = visited.Find(row);
      stack.push_back({row, left, right, parent.dy});
      if (left < parent.left) stack.push_back({row, left, parent.left - 1, -parent.dy});
      if (right > parent.right) stack.push_back({row, parent.right + 1, right, -parent.dy});
      px = right + 2;  // right + 1 is closed
    }
  }
  return {minX, minY, maxX + 1, maxY + 1};
}

}  // namespace

// Scanline fill with a stack of painted segments. A segment of row y stands for a search of
// row y + dy under it: every run of open pixels (in the region and not yet visited) met there
// is widened to its full extent both ways, marked visited and painted, and pushed to search on
// in the same direction. The parts of a run that stick out past its parent segment are also
// pushed back towards the parent's row, since nothing searched the pixels beside them there;
// the part under the parent needs no search, as it is the parent itself. The region is tested
// only on unvisited pixels, which are still unpainted, so painting at once gives the same
// pixels as painting after the scan even when the brush colour is itself in the region. Every
// pixel is tested a bounded number of times, and visited bits are kept only for painted rows:
// work and memory follow what is painted.
TRect FloodFill(TBitmap& bitmap, std::int64_t x, std::int64_t y, FillRegion region,
                std::uint32_t rgb) {
  if (!bitmap.Contains(x, y)) return {};
  const int seedX = static_cast<int>(x);
  const int seedY = static_cast<int>(y);
  if (!region.Contains(bitmap.Pixel(seedX, seedY))) return {};
  return region.kind == FillRegion::Kind::SameSurface
             ? fill<FillRegion::Kind::SameSurface>(bitmap, seedX, seedY, region.value, rgb)
             : fill<FillRegion::Kind::UpToBorder>(bitmap, seedX, seedY, region.value, rgb);
}
