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
  SoftExtended(double value);       // NOLINT(google-explicit-constructor)
  SoftExtended(long double value);  // NOLINT(google-explicit-constructor)

  explicit operator double() const;
  explicit operator long double() const;

  // The value with the given fields: sign, biased exponent (0 for zeros and subnormals, 32767
  // for infinities and NaN) and the 64-bit significand with its leading bit.
  static constexpr SoftExtended FromFields(bool negative, std::uint16_t biasedExponent,
                                           std::uint64_t significand) {
    SoftExtended x;
    x.m_negative = negative;
    x.m_exponent = biasedExponent;
    x.m_significand = significand;
    return x;
  }
  // The finite nonzero value significand x 2^exponent (exact when representable, else rounded
  // to nearest), with the given sign.
  static SoftExtended FromParts(bool negative, std::uint64_t significand, int exponent);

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
  friend bool operator==(SoftExtended a, SoftExtended b) { return a.compare(b) == 0; }
  friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) { return a.compare(b); }

  // For test messages: the fields in hexadecimal.
  friend std::ostream& operator<<(std::ostream& out, SoftExtended x);

  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kMaxExponent = 0x7FFF;

 private:
  std::partial_ordering compare(SoftExtended b) const;

  std::uint64_t m_significand = 0;
  std::uint16_t m_exponent = 0;
  bool m_negative = false;
};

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
