// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/Png.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace {

// --- Checksums ------------------------------------------------------------------------------

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char byte : bytes)
    c = kCrcTable[(c ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& bytes) {
  constexpr std::uint32_t kBase = 65521;
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    // 5552 bytes is the most that cannot overflow 32 bits before the reduction.
    const std::size_t end = std::min(bytes.size(), i + 5552);
    for (; i < end; ++i) {
      a += bytes[i];
      b += a;
    }
    a %= kBase;
    b %= kBase;
  }
  return (b << 16) | a;
}

// --- Deflate with the fixed Huffman codes -------------------------------------------------------

// Bits packed from the least significant end of each byte, as deflate stores them.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : m_out(out) {}
  void Bits(std::uint32_t value, int count) {
    m_buffer |= static_cast<std::uint64_t>(value) << m_count;
    m_count += count;
    while (m_count >= 8) {
      m_out.push_back(static_cast<char>(m_buffer & 0xFF));
      m_buffer >>= 8;
      m_count -= 8;
    }
  }
  // A Huffman code goes most significant bit first.
  void Code(std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
    Bits(reversed, length);
  }
  void Flush() {
    if (m_count > 0) Bits(0, 8 - m_count);
  }

 private:
  std::string& m_out;
  std::uint64_t m_buffer = 0;
  int m_count = 0;
};

void literalOrLength(BitWriter& out, int symbol) {
  if (symbol < 144)
    out.Code(0x30 + static_cast<std::uint32_t>(symbol), 8);
  else if (symbol < 256)
    out.Code(0x190 + static_cast<std::uint32_t>(symbol - 144), 9);
  else if (symbol < 280)
    out.Code(static_cast<std::uint32_t>(symbol - 256), 7);
  else
    out.Code(0xC0 + static_cast<std::uint32_t>(symbol - 280), 8);
}

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The last entry of `bases` not above `value`.
template <std::size_t N>
int codeOf(const std::array<int, N>& bases, int value) {
  return static_cast<int>(std::upper_bound(bases.begin(), bases.end(), value) - bases.begin()) - 1;
}

void match(BitWriter& out, int length, int distance) {
  const int l = codeOf(kLengthBase, length);
  literalOrLength(out, 257 + l);
  out.Bits(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(l)]),
           kLengthExtra[static_cast<std::size_t>(l)]);
  const int d = codeOf(kDistanceBase, distance);
  out.Code(static_cast<std::uint32_t>(d), 5);
  out.Bits(static_cast<std::uint32_t>(distance - kDistanceBase[static_cast<std::size_t>(d)]),
           kDistanceExtra[static_cast<std::size_t>(d)]);
}

// How many of the first `limit` bytes at `a` and `b` agree, eight at a time.
int commonLength(const std::uint8_t* a, const std::uint8_t* b, int limit) {
  int length = 0;
  for (; length + 8 <= limit; length += 8) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a + length, 8);
    std::memcpy(&y, b + length, 8);
    if (x != y) {
      // The first byte that differs, wherever the machine keeps its lowest byte.
      const std::uint64_t differ = x ^ y;
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                                 : std::countl_zero(differ);
      return length + bit / 8;
    }
  }
  while (length < limit && a[length] == b[length]) ++length;
  return length;
}

// The data as a zlib stream: one deflate block with the fixed codes, repeats found greedily
// through chains of earlier places with the same three bytes. Pictures of flat colours are
// mostly long repeats, which this packs nearly as well as the dynamic codes would.
std::string zlibStream(const std::vector<std::uint8_t>& data) {
  constexpr int kWindow = 32768;
  constexpr int kMinMatch = 3;
  constexpr int kMaxMatch = 258;
  constexpr int kHashBits = 15;
  constexpr int kMaxChain = 64;
  // A repeat this long is taken without looking further: in flat colours nearly every place
  // has one, and comparing it against every earlier candidate would cost most of the time.
  constexpr int kNiceLength = 32;
  const std::size_t size = data.size();

  std::string out = {'\x78', '\x01'};  // deflate, 32 KiB window; no dictionary
  BitWriter bits(out);
  bits.Bits(1, 1);  // the last block
  bits.Bits(1, 2);  // fixed codes

  // head: the latest place with each hash, -1 for none. previous: the place before it with the
  // same hash, by place modulo the window. Every place is entered in order, so an entry of
  // `previous` is always written before a chain reaches it and needs no clearing: this table
  // and the positions' 32 bits keep the per-picture set-up small, which is most of the time for
  // a small picture. A picture of 2^31 bytes or more is far beyond any form's size.
  std::vector<std::int32_t> head(std::size_t{1} << kHashBits, -1);
  // (new without braces: the table is not cleared, which make_unique would do.)
  const std::unique_ptr<std::int32_t[]> previous(new std::int32_t[kWindow]);
  auto hashAt = [&](std::size_t i) {
    return ((static_cast<std::size_t>(data[i]) << 10) ^
            (static_cast<std::size_t>(data[i + 1]) << 5) ^ data[i + 2]) &
           ((std::size_t{1} << kHashBits) - 1);
  };
  auto insert = [&](std::size_t i) {
    if (i + kMinMatch > size) return;
    const std::size_t h = hashAt(i);
    previous[i % kWindow] = head[h];
    head[h] = static_cast<std::int32_t>(i);
  };

  std::size_t pos = 0;
  while (pos < size) {
    int bestLength = 0;
    std::size_t bestDistance = 0;
    if (pos + kMinMatch <= size) {
      const int limit = static_cast<int>(std::min<std::size_t>(kMaxMatch, size - pos));
      std::int32_t candidate = head[hashAt(pos)];
      for (int chain = 0; chain < kMaxChain && candidate >= 0; ++chain) {
        const auto from = static_cast<std::size_t>(candidate);
        if (pos - from >= kWindow) break;
        const int length = commonLength(data.data() + from, data.data() + pos, limit);
        if (length > bestLength) {
          bestLength = length;
          bestDistance = pos - from;
          if (length == limit || length >= kNiceLength) break;
        }
        const std::int32_t next = previous[from % kWindow];
        if (next >= candidate) break;
        candidate = next;
      }
    }
    if (bestLength >= kMinMatch) {
      match(bits, bestLength, static_cast<int>(bestDistance));
      for (int k = 0; k < bestLength; ++k) insert(pos + static_cast<std::size_t>(k));
      pos += static_cast<std::size_t>(bestLength);
    } else {
      literalOrLength(bits, data[pos]);
      insert(pos);
      ++pos;
    }
  }
  literalOrLength(bits, 256);  // end of block
  bits.Flush();

  const std::uint32_t check = adler32(data);
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((check >> shift) & 0xFF));
  return out;
}

// --- PNG ------------------------------------------------------------------------------------

void appendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void appendChunk(std::string& png, std::string_view type, std::string_view data) {
  appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = png.size();
  png.append(type);
  png.append(data);
  appendBigEndian(png, crc32(std::string_view(png).substr(typeAt)));
}

std::uint8_t red(std::uint32_t pixel) {
  return static_cast<std::uint8_t>(pixel & 0xFF);
}
std::uint8_t green(std::uint32_t pixel) {
  return static_cast<std::uint8_t>((pixel >> 8) & 0xFF);
}
std::uint8_t blue(std::uint32_t pixel) {
  return static_cast<std::uint8_t>((pixel >> 16) & 0xFF);
}

// The rows, each after its filter byte (none), as colour-table indices; false where the bitmap
// has more than 256 colours.
bool indexedRows(const TBitmap& bitmap, std::vector<std::uint32_t>& colours,
                 std::vector<std::uint8_t>& rows) {
  const auto width = static_cast<std::size_t>(bitmap.Width());
  rows.resize((width + 1) * static_cast<std::size_t>(bitmap.Height()));
  std::uint8_t* out = rows.data();
  std::uint32_t last = 0;
  std::uint8_t lastIndex = 0;
  bool known = false;
  for (int y = 0; y < bitmap.Height(); ++y) {
    const std::uint32_t* in = bitmap.ScanLine(y);
    *out++ = 0;
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t colour = in[x] & 0xFFFFFF;
      // Runs of one colour are the rule: look the colour up only where it changes.
      if (!known || colour != last) {
        auto found = std::find(colours.begin(), colours.end(), colour);
        if (found == colours.end()) {
          if (colours.size() == 256) return false;
          found = colours.insert(colours.end(), colour);
        }
        last = colour;
        lastIndex = static_cast<std::uint8_t>(found - colours.begin());
        known = true;
      }
      *out++ = lastIndex;
    }
  }
  return true;
}

std::vector<std::uint8_t> rgbRows(const TBitmap& bitmap) {
  const auto width = static_cast<std::size_t>(bitmap.Width());
  std::vector<std::uint8_t> rows;
  rows.reserve((3 * width + 1) * static_cast<std::size_t>(bitmap.Height()));
  for (int y = 0; y < bitmap.Height(); ++y) {
    const std::uint32_t* in = bitmap.ScanLine(y);
    rows.push_back(0);
    for (std::size_t x = 0; x < width; ++x) {
      rows.push_back(red(in[x]));
      rows.push_back(green(in[x]));
      rows.push_back(blue(in[x]));
    }
  }
  return rows;
}

}  // namespace

std::string EncodePng(const TBitmap& bitmap) {
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0)
    throw EWriteError("the picture cannot be encoded: it has no pixels");
  std::vector<std::uint32_t> colours;
  std::vector<std::uint8_t> rows;
  const bool indexed = indexedRows(bitmap, colours, rows);
  if (!indexed) rows = rgbRows(bitmap);

  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  appendBigEndian(header, static_cast<std::uint32_t>(bitmap.Width()));
  appendBigEndian(header, static_cast<std::uint32_t>(bitmap.Height()));
  header.push_back(8);                          // bits a sample
  header.push_back(indexed ? '\x03' : '\x02');  // a colour table, or RGB
  header.append(3, '\0');                       // deflate, no filter choice, not interlaced
  appendChunk(png, "IHDR", header);
  if (indexed) {
    std::string table;
    for (const std::uint32_t colour : colours) {
      table.push_back(static_cast<char>(red(colour)));
      table.push_back(static_cast<char>(green(colour)));
      table.push_back(static_cast<char>(blue(colour)));
    }
    appendChunk(png, "PLTE", table);
  }
  appendChunk(png, "IDAT", zlibStream(rows));
  appendChunk(png, "IEND", "");
  return png;
}
