// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TextRules.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <stdexcept>

// Each pass consumes a whole sequence, or emits one U+FFFD and moves on by a single byte, so the
// loop always advances and picks up again right after a bad byte.
std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // 0 marks a continuation byte (0x80 to 0xBF) standing where a sequence should begin.
    const std::size_t length = byte < 0x80    ? 1
                               : byte >= 0xF0 ? 4
                               : byte >= 0xE0 ? 3
                               : byte >= 0xC0 ? 2
                                              : 0;
    // A sequence cut off by the end of the text fails here, which keeps the loop below from
    // reading past it.
    bool whole = length > 0 && i + length <= text.size();
    char32_t value = length == 1   ? byte
                     : length == 2 ? byte & 0x1F
                     : length == 3 ? byte & 0x0F
                                   : byte & 0x07;
    for (std::size_t k = 1; whole && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      whole = (next & 0xC0) == 0x80;
      // Each continuation byte adds six bits: C3 A9 starts as 0x03, and 0x03 << 6 | 0x29 gives
      // 0xE9.
      value = value << 6 | (next & 0x3F);
    }
    out.push_back(whole ? value : U'\uFFFD');
    i += whole ? length : 1;
  }
  return out;
}

std::string EncodeUtf8(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Shifts bind tighter than |, so 0xE9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::size_t Utf16Length(const std::string& text) {
  std::size_t units = 0;
  // Characters from 0x10000 up take a surrogate pair in UTF-16.
  for (const char32_t c : DecodeUtf8(text)) units += c >= 0x10000 ? 2 : 1;
  return units;
}

std::string CutToUtf16Units(const std::string& text, std::size_t units) {
  if (text.size() <= units) return text;  // no more units than bytes
  std::u32string characters = DecodeUtf8(text);
  std::size_t used = 0;
  std::size_t kept = 0;
  for (; kept < characters.size(); ++kept) {
    const std::size_t size = characters[kept] >= 0x10000 ? 2 : 1;
    // A pair is not split: with 2 units, "a" and U+1F600 keep only "a", since 1 + 2 exceeds 2.
    if (used + size > units) break;
    used += size;
  }
  // The original is returned, not a re-encoded copy, so malformed bytes survive unless the text is
  // really cut.
  if (kept == characters.size()) return text;
  characters.resize(kept);
  return EncodeUtf8(characters);
}

std::string LowerCase(const std::string& text) {
  // The C library's own Unicode tables, through the one locale every system has for them.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  // The static is set once, so if the locale is missing every call throws.
  if (utf8 == locale_t{}) throw std::runtime_error("the C.UTF-8 locale is missing");
  std::u32string characters = DecodeUtf8(text);
  for (char32_t& c : characters)
    c = static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), utf8));
  return EncodeUtf8(characters);
}

int WidestLine(const std::string& text, const std::function<int(const std::string&)>& measureLine) {
  int width = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    // On the last line `end` is npos, and substr clips the huge count to the rest of the text.
    width = std::max(width, measureLine(text.substr(start, end - start)));
    if (end == std::string::npos) return width;
    start = end + 1;
  }
}

int LineCount(const std::string& text) {
  // Counting separators plus one gives "a\n" two lines and an empty text one, the same pieces
  // WidestLine measures.
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

int RoomToTheRight(const LabelBox& label, const std::vector<LabelBox>& others, int parentWidth) {
  int right = parentWidth;
  for (const LabelBox& other : others) {
    // This also passes over the label itself, should it be in the list.
    if (other.left <= label.left) continue;
    // Both comparisons are strict, so boxes that only touch, such as one from 0 to 20 and one from
    // 20 to 40, are on different lines.
    const bool sameLine =
        other.top < label.top + label.height && label.top < other.top + other.height;
    if (sameLine) right = std::min(right, other.left);
  }
  // A label starting beyond the parent's right edge has no room rather than a negative one.
  return std::max(right - label.left, 0);
}

FittedCaption FitCaption(const std::string& caption, int room,
                         const std::function<int(const std::string&)>& measure) {
  const int width = measure(caption.empty() ? std::string(" ") : caption);
  if (width <= room) return {caption, width, false};
  const std::string ellipsis = "\u2026";
  std::u32string characters = DecodeUtf8(caption);
  // The whole caption did not fit, so at least one character goes before the first try; each
  // candidate is measured together with its ellipsis.
  while (!characters.empty()) {
    characters.pop_back();
    const std::string candidate = EncodeUtf8(characters) + ellipsis;
    const int candidateWidth = measure(candidate);
    if (candidateWidth <= room) return {candidate, candidateWidth, true};
  }
  // Reached when even the ellipsis alone is too wide, so the returned width can exceed `room`.
  return {ellipsis, measure(ellipsis), true};
}
