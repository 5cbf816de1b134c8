#include "platform/graphics/FloodFill.h"

#include <algorithm>
#include <bit>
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
        m_startRow(startRow) {}

  // The row's bits, or null while nothing in the row is painted.
  const Word* Find(int y) const {
    const std::vector<std::size_t>& side = y >= m_startRow ? m_below : m_above;
    const std::size_t i = slot(y);
    return i < side.size() ? &m_bits[side[i]] : nullptr;
  }

  // Marks x in [left, right] of row y; the row is adjacent to the band or inside it.
  void Mark(int y, int left, int right) {
    std::vector<std::size_t>& side = y >= m_startRow ? m_below : m_above;
    const std::size_t i = slot(y);
    if (i == side.size()) {
      side.push_back(m_bits.size());
      m_bits.resize(m_bits.size() + m_words);
    }
    Word* bits = &m_bits[side[i]];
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
  std::size_t slot(int y) const {
    return static_cast<std::size_t>(y >= m_startRow ? y - m_startRow : m_startRow - 1 - y);
  }

  std::size_t m_words;
  int m_startRow;
  std::vector<std::size_t> m_below;  // rows startRow, startRow + 1, ...: offsets into m_bits
  std::vector<std::size_t> m_above;  // rows startRow - 1, startRow - 2, ...
  std::vector<Word> m_bits;
};

// The first visited x in [from, end), or end.
int nextSet(const Word* bits, int from, int end) {
  if (bits == nullptr || from >= end) return end;
  int word = from / kWordBits;
  Word w = bits[word] & (~Word{0} << (from % kWordBits));
  while (w == 0) {
    if (++word * kWordBits >= end) return end;
    w = bits[word];
  }
  return std::min(end, word * kWordBits + std::countr_zero(w));
}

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

// The last visited x in [begin, from], or begin - 1.
int previousSet(const Word* bits, int from, int begin) {
  if (bits == nullptr || from < begin) return begin - 1;
  int word = from / kWordBits;
  Word w = bits[word] & (~Word{0} >> (kWordBits - 1 - from % kWordBits));
  while (w == 0) {
    if (--word < 0 || (word + 1) * kWordBits <= begin) return begin - 1;
    w = bits[word];
  }
  return std::max(begin - 1, word * kWordBits + kWordBits - 1 - std::countl_zero(w));
}

// The first x in [from, end) whose pixel is outside the region, or end. Eight pixels are
// compared at a time without a branch, which the compiler turns into vector compares.
int regionEnd(const std::uint32_t* row, int from, int end, const FillRegion& region) {
  constexpr int kBlock = 8;
  const bool same = region.kind == FillRegion::Kind::SameSurface;
  int x = from;
  while (end - x >= kBlock) {
    unsigned outside = 0;
    for (int k = 0; k < kBlock; ++k)
      outside |= static_cast<unsigned>((row[x + k] == region.value) != same);
    if (outside != 0) break;
    x += kBlock;
  }
  while (x < end && region.Contains(row[x])) ++x;
  return x;
}

// The last x in [begin, from] whose pixel is outside the region, or begin - 1.
int regionBegin(const std::uint32_t* row, int from, int begin, const FillRegion& region) {
  int x = from;
  while (x >= begin && region.Contains(row[x])) --x;
  return x;
}

struct Segment {
  int y;  // a row whose pixels left..right are painted
  int left;
  int right;  // inclusive
  int dy;     // the row to search next: y + dy
};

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
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  const int seedX = static_cast<int>(x);
  const int seedY = static_cast<int>(y);
  std::uint32_t* pixels = bitmap.Data();
  auto rowOf = [&](int row) {
    return pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
  };
  if (!region.Contains(rowOf(seedY)[seedX])) return {};

  VisitedRows visited(width, seedY);
  int minX = seedX;
  int maxX = seedX;
  int minY = seedY;
  int maxY = seedY;
  auto paint = [&](int row, int left, int right) {
    visited.Mark(row, left, right);
    std::fill(rowOf(row) + left, rowOf(row) + right + 1, rgb);
    minX = std::min(minX, left);
    maxX = std::max(maxX, right);
    minY = std::min(minY, row);
    maxY = std::max(maxY, row);
  };

  std::vector<Segment> stack;
  {
    const std::uint32_t* row = rowOf(seedY);
    const int left = regionBegin(row, seedX, 0, region) + 1;
    const int right = regionEnd(row, seedX, width, region) - 1;
    paint(seedY, left, right);
    stack.push_back({seedY, left, right, 1});
    stack.push_back({seedY, left, right, -1});
  }
  while (!stack.empty()) {
    const Segment parent = stack.back();
    stack.pop_back();
    const int row = parent.y + parent.dy;
    if (row < 0 || row >= height) continue;
    const std::uint32_t* pixelRow = rowOf(row);
    const Word* bits = visited.Find(row);

    int px = parent.left;
    while (px <= parent.right) {
      // Skip to the next open pixel under the parent.
      px = nextClear(bits, px, parent.right + 1);
      if (px > parent.right) break;
      if (!region.Contains(pixelRow[px])) {
        ++px;
        continue;
      }
      // Widen the run: leftwards only from the parent's first pixel (a later run starts just
      // after a closed pixel), rightwards as far as it goes.
      int left = px;
      if (px == parent.left && px > 0) {
        const int stop = previousSet(bits, px - 1, 0);
        left = regionBegin(pixelRow, px - 1, stop + 1, region) + 1;
      }
      const int stop = nextSet(bits, px + 1, width);
      const int right = regionEnd(pixelRow, px + 1, stop, region) - 1;
      paint(row, left, right);
      bits = visited.Find(row);
      stack.push_back({row, left, right, parent.dy});
      if (left < parent.left) stack.push_back({row, left, parent.left - 1, -parent.dy});
      if (right > parent.right) stack.push_back({row, parent.right + 1, right, -parent.dy});
      px = right + 2;  // right + 1 is closed
    }
  }
  return {minX, minY, maxX + 1, maxY + 1};
}
