// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <limits>

// The x87 80-bit extended format as a value type of its own, for targets whose long double is
// something else: the same values (a 64-bit significand with an explicit leading bit, a 15-bit
// exponent, subnormals, signed zeros, infinities, NaN) and the same arithmetic, every + - * /
// rounded to nearest with ties to even. Integers convert exactly; so do doubles, and long doubles
// wherever long double holds no more than this format (elsewhere they round to nearest).
class SoftExtended;
template <>
struct std::numeric_limits<SoftExtended>;

class SoftExtended {
 public:
  constexpr SoftExtended() = default;

  template <std::integral T>
  constexpr SoftExtended(T value)  // NOLINT(google-explicit-constructor): a number like any other
  {
    if (value == 0) return;
    m_negative = value < 0;
    // The magnitude of the lowest value too, in unsigned arithmetic.
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (m_negative) magnitude = 0 - magnitude;
    const int shift = std::countl_zero(magnitude);
    m_significand = magnitude << shift;
    m_exponent = static_cast<std::uint16_t>(kBias + 63 - shift);
  }
  SoftExtended(double value);  // NOLINT(google-explicit-constructor): exact
  // Exact where long double has at most 64 significant bits. Where it has more (113 in the
  // browser) it rounds to nearest, and is explicit there: a long double literal, rounded once
  // already by the compiler, would be rounded twice without a word, and so would a long double
  // on its way through double.
  static constexpr bool kLongDoubleRounds = std::numeric_limits<long double>::digits > 64;
  explicit(kLongDoubleRounds) SoftExtended(long double value);
  template <std::same_as<long double> T>
  requires kLongDoubleRounds SoftExtended(T value)
  = delete;  // NOLINT(google-explicit-constructor)

  explicit operator double() const;
  explicit operator long double() const;

  // The finite nonzero value significand x 2^exponent (exact when representable, else rounded
  // to nearest), with the given sign.
  static constexpr SoftExtended FromParts(bool negative, std::uint64_t significand, int exponent) {
    return pack(negative, exponent, Wide{significand});
  }
  // A finite nonzero value as significand x 2^exponent, the significand's leading bit set
  // (subnormals included): what FromParts takes.
  struct Parts {
    std::uint64_t significand;
    int exponent;
  };
  Parts ToParts() const;

  bool IsNan() const { return m_exponent == kMaxExponent && m_significand << 1 != 0; }
  bool IsInf() const { return m_exponent == kMaxExponent && m_significand << 1 == 0; }
  bool IsZero() const { return m_exponent == 0 && m_significand == 0; }
  bool SignBit() const { return m_negative; }
  std::uint16_t BiasedExponent() const { return m_exponent; }
  std::uint64_t Significand() const { return m_significand; }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return a + -b; }
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a) {
    a.m_negative = !a.m_negative;
    return a;
  }
  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // IEEE comparisons: a NaN is unordered with everything, itself included; -0 equals +0.
  // The 0 of a comparison category is no pointer (std::is_eq is missing from some libraries).
  friend bool operator==(SoftExtended a, SoftExtended b) {
    return a.compare(b) == 0;  // NOLINT(modernize-use-nullptr)
  }
  friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) { return a.compare(b); }

  // For test messages: the fields in hexadecimal.
  friend std::ostream& operator<<(std::ostream& out, SoftExtended x);

  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kMaxExponent = 0x7FFF;

 private:
  friend struct std::numeric_limits<SoftExtended>;
  __extension__ using Wide = unsigned __int128;

  // The value with the given fields, as they are: sign, biased exponent (0 for zeros and
  // subnormals, 32767 for infinities and NaN) and the 64-bit significand with its leading bit.
  // Only canonical fields may be given (the leading bit set exactly when the biased exponent is
  // not 0): other encodings of a value would compare unequal to it, so this is not public.
  static constexpr SoftExtended FromFields(bool negative, std::uint16_t biasedExponent,
                                           std::uint64_t significand) {
    SoftExtended x;
    x.m_negative = negative;
    x.m_exponent = biasedExponent;
    x.m_significand = significand;
    return x;
  }

  static constexpr Wide shiftRounded(Wide x, int shift);
  static constexpr SoftExtended pack(bool negative, int exponent, Wide mantissa);
  template <typename Float>
  static SoftExtended fromFloat(Float value);
  std::partial_ordering compare(SoftExtended b) const;

  std::uint64_t m_significand = 0;
  std::uint16_t m_exponent = 0;
  bool m_negative = false;
};

// Truncation toward zero as the x87 FPU stores it: INT64_MIN for NaN, infinities and every
// value whose truncation lies outside the int64 range.
std::int64_t Trunc(SoftExtended x);

template <>
struct std::numeric_limits<SoftExtended> {
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = false;
  static constexpr bool is_bounded = true;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int digits10 = 18;
  static constexpr int max_digits10 = 21;
  static constexpr int min_exponent = -16381;
  static constexpr int max_exponent = 16384;
  static constexpr std::float_round_style round_style = std::round_to_nearest;

  static constexpr SoftExtended min() { return SoftExtended::FromFields(false, 1, 1ULL << 63); }
  static constexpr SoftExtended max() { return SoftExtended::FromFields(false, 0x7FFE, ~0ULL); }
  static constexpr SoftExtended lowest() { return SoftExtended::FromFields(true, 0x7FFE, ~0ULL); }
  static constexpr SoftExtended epsilon() {
    return SoftExtended::FromFields(false, SoftExtended::kBias - 63, 1ULL << 63);
  }
  static constexpr SoftExtended denorm_min() { return SoftExtended::FromFields(false, 0, 1); }
  static constexpr SoftExtended infinity() {
    return SoftExtended::FromFields(false, SoftExtended::kMaxExponent, 1ULL << 63);
  }
  static constexpr SoftExtended quiet_NaN() {
    return SoftExtended::FromFields(false, SoftExtended::kMaxExponent, 3ULL << 62);
  }
};

// The rounding that every operation ends with is constexpr, for constants made of fields and
// integers; hence here.

// x shifted right by `shift` (>= 1) bits and rounded to nearest, ties to even.
constexpr SoftExtended::Wide SoftExtended::shiftRounded(Wide x, int shift) {
  constexpr int bits = 128;
  if (shift > bits) return 0;
  if (shift == bits) {
    // Half of one unit is the top bit: above it rounds up to 1, exactly it rounds to even 0.
    return x > Wide{1} << (bits - 1) ? 1 : 0;
  }
  const Wide kept = x >> shift;
  const Wide rest = x & ((Wide{1} << shift) - 1);
  const Wide half = Wide{1} << (shift - 1);
  return rest > half || (rest == half && (kept & 1) != 0) ? kept + 1 : kept;
}

// The finite nonzero value `mantissa` x 2^exponent rounded to the format. Every bit of
// `mantissa` counts, so a caller that dropped bits of an exact result sets the lowest one: it
// stands for "more than nothing" below every bit that rounding looks at.
constexpr SoftExtended SoftExtended::pack(bool negative, int exponent, Wide mantissa) {
  const auto high = static_cast<std::uint64_t>(mantissa >> 64);
  const int zeros = high != 0 ? std::countl_zero(high)
                              : 64 + std::countl_zero(static_cast<std::uint64_t>(mantissa));
  mantissa <<= zeros;
  exponent -= zeros;
  // Now the top 64 bits of `mantissa` are a significand with its leading bit set, scaled by
  // 2^(exponent + 64). A finite value's significand is scaled by 2^(biased exponent - bias - 63),
  // so its biased exponent would be this:
  int biased = exponent + 64 + kBias + 63;
  int shift = 64;
  if (biased < 1) {
    // Subnormal: scaled like exponent 1, so the significand loses 1 - biased more bits.
    shift += 1 - biased;
    biased = 0;
  }
  Wide significand = shiftRounded(mantissa, shift);
  if (significand >> 64 != 0) {
    // Rounded up to 2^64: one binade higher.
    significand >>= 1;
    ++biased;
  }
  if (biased == 0 && significand >> 63 != 0) biased = 1;  // rounded up into the normal range
  if (biased >= kMaxExponent) return FromFields(negative, kMaxExponent, 1ULL << 63);
  return FromFields(negative, static_cast<std::uint16_t>(biased),
                    static_cast<std::uint64_t>(significand));
}
