// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace {

[[noreturn]] void invalidInteger(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

// Adds one unit to the last digit of a decimal digit string, carrying leftwards.
void incrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The conversion of StrToInt; nothing when the text is not a valid integer.
std::optional<std::int32_t> parseInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }

  // What is left must be digits of the base and nothing else. from_chars reads no blank, sign
  // or prefix into an unsigned value, and reports a value past 0xFFFFFFFF as out of range.
  const char* const first = text.data() + i;
  const char* const last = text.data() + text.size();
  std::uint32_t magnitude = 0;
  const auto [end, error] = std::from_chars(first, last, magnitude, base);
  if (first == last || error != std::errc{} || end != last) return std::nullopt;
  // Decimal digits stay within the signed range; hexadecimal digits are a 32-bit pattern.
  if (base == 10 && magnitude > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  // Modular negation on the 32-bit pattern; conversion to int32 is two's complement.
  if (negative) magnitude = 0u - magnitude;
  return static_cast<std::int32_t>(magnitude);
}

// The exact decimal expansion of a finite value's magnitude: its whole part in full, then the
// digits of its fraction one at a time. Binary fractions end, so it is exact at every step.
class ExactDecimal {
 public:
  explicit ExactDecimal(Extended value) {
    if (value == 0) {
      m_whole = "0";
      return;
    }
    const ExtendedParts parts = Decompose(value);
    if (parts.exponent >= 0) {
      m_whole = shiftedDecimal(parts.significand, parts.exponent);
      return;
    }
    // significand / 2^k: the whole part, and the fraction as a k-bit numerator over 2^k.
    m_bits = static_cast<std::size_t>(-parts.exponent);
    const bool allFraction = m_bits >= 64;
    m_whole = std::to_string(allFraction ? 0 : parts.significand >> m_bits);
    const std::uint64_t numerator =
        allFraction ? parts.significand : parts.significand & ((std::uint64_t{1} << m_bits) - 1);
    m_limbs.assign(m_bits / 32 + 2, 0);
    m_limbs[0] = static_cast<std::uint32_t>(numerator);
    m_limbs[1] = static_cast<std::uint32_t>(numerator >> 32);
  }

  const std::string& Whole() const { return m_whole; }

  // The next digit of the fraction: ten times the fraction, its whole part taken off.
  char NextFractionDigit() {
    if (m_limbs.empty()) return '0';
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : m_limbs) {
      const std::uint64_t product = std::uint64_t{limb} * 10 + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    // Ten times a fraction below 1 is below 10: the digit sits in the bits from k up, within
    // the two limbs from k / 32.
    const std::size_t index = m_bits / 32;
    const std::size_t offset = m_bits % 32;
    const std::uint64_t high = std::uint64_t{m_limbs[index]} | std::uint64_t{m_limbs[index + 1]}
                                                                   << 32;
    const auto digit = static_cast<char>('0' + (high >> offset));
    m_limbs[index] &= static_cast<std::uint32_t>((std::uint64_t{1} << offset) - 1);
    m_limbs[index + 1] = 0;
    return digit;
  }

  // Whether any fraction is left, that is, whether the digits still to come are not all 0.
  bool FractionLeft() const {
    return std::any_of(m_limbs.begin(), m_limbs.end(),
                       [](std::uint32_t limb) { return limb != 0; });
  }

 private:
  // significand x 2^exponent in decimal, through base 10^9 limbs, least significant first.
  static std::string shiftedDecimal(std::uint64_t significand, int exponent) {
    constexpr std::uint64_t base = 1000000000;
    std::vector<std::uint32_t> number;
    for (std::uint64_t left = significand; left != 0; left /= base)
      number.push_back(static_cast<std::uint32_t>(left % base));
    for (int left = exponent; left > 0; left -= 30) {
      const int shift = std::min(left, 30);
      std::uint64_t carry = 0;
      for (std::uint32_t& limb : number) {
        const std::uint64_t product = (std::uint64_t{limb} << shift) + carry;
        limb = static_cast<std::uint32_t>(product % base);
        carry = product / base;
      }
      for (; carry != 0; carry /= base) number.push_back(static_cast<std::uint32_t>(carry % base));
    }
    std::string text = std::to_string(number.back());
    for (std::size_t i = number.size() - 1; i-- > 0;) {
      const std::string limb = std::to_string(number[i]);
      text += std::string(9 - limb.size(), '0') + limb;
    }
    return text;
  }

  std::string m_whole;
  std::size_t m_bits = 0;              // k: the fraction is m_limbs / 2^k
  std::vector<std::uint32_t> m_limbs;  // least significant first, room for ten times it
};

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  const std::optional<std::int32_t> value = parseInteger(text);
  if (!value) invalidInteger(text);
  return *value;
}

bool TryStrToInt(std::string_view text, std::int32_t& value) {
  const std::optional<std::int32_t> parsed = parseInteger(text);
  if (parsed) value = *parsed;
  return parsed.has_value();
}

std::string IntToStr(std::int64_t value) {
  return std::to_string(value);
}

std::string FormatFixed(Extended value, int width, int decimals) {
  std::string text;
  if (IsNan(value)) {
    text = "NAN";
  } else if (IsInf(value)) {
    text = value < 0 ? "-INF" : "INF";
  } else {
    // The magnitude rounded to nearest (ties to even) at 18 significant digits, or at 17
    // decimals below 10, from its exact decimal expansion.
    ExactDecimal exact(value);
    std::string whole = exact.Whole();
    std::string digits = whole.substr(0, std::min<std::size_t>(whole.size(), 18));
    while (digits.size() < 18) digits += exact.NextFractionDigit();
    // The first digit past the 18th, and whether anything at all follows it.
    char next = '0';
    bool rest = false;
    if (whole.size() > 18) {
      next = whole[18];
      rest = exact.FractionLeft() || whole.find_first_not_of('0', 19) != std::string::npos;
    } else {
      next = exact.NextFractionDigit();
      rest = exact.FractionLeft();
    }
    std::size_t point = whole.size();
    if (next > '5' || (next == '5' && (rest || (digits.back() - '0') % 2 == 1))) {
      incrementDigits(digits);
      if (digits.size() > 18) ++point;  // 99...9 became 100...0
    }
    std::string fraction;
    if (point >= digits.size()) {
      whole = digits + std::string(point - digits.size(), '0');
    } else {
      whole = digits.substr(0, point);
      fraction = digits.substr(point);
    }
    const auto kept = static_cast<std::size_t>(decimals);
    fraction.resize(kept + 1, '0');
    const bool roundUp = fraction[kept] >= '5';
    std::string rounded = whole + fraction.substr(0, kept);
    if (roundUp) incrementDigits(rounded);
    text = rounded.substr(0, rounded.size() - kept);
    if (kept > 0) text += "." + rounded.substr(rounded.size() - kept);
    if (SignBit(value)) text.insert(text.begin(), '-');
  }
  const auto field = static_cast<std::size_t>(width > 0 ? width : 0);
  if (text.size() < field) text.insert(text.begin(), field - text.size(), ' ');
  return text;
}
