// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rtl/SoftExtended.h"

#include <cmath>
#include <ios>
#include <ostream>

namespace {

constexpr int kWideBits = 128;
// A finite value's significand is scaled by 2^(biased exponent - kScale); subnormals (biased
// exponent 0) by 2^(1 - kScale), as the format's exponent 1.
constexpr int kScale = SoftExtended::kBias + 63;

SoftExtended signedZero(bool negative) {
  return negative ? -SoftExtended() : SoftExtended();
}

SoftExtended signedInfinity(bool negative) {
  const SoftExtended infinity = std::numeric_limits<SoftExtended>::infinity();
  return negative ? -infinity : infinity;
}

}  // namespace

SoftExtended::Parts SoftExtended::ToParts() const {
  const int biased = m_exponent == 0 ? 1 : m_exponent;
  const int zeros = std::countl_zero(m_significand);
  return {m_significand << zeros, biased - kScale - zeros};
}

// Exact wherever Float holds at most 64 bits, and rounded to nearest where it holds more.
template <typename Float>
SoftExtended SoftExtended::fromFloat(Float value) {
  if (std::isnan(value)) return std::numeric_limits<SoftExtended>::quiet_NaN();
  const bool negative = std::signbit(value);
  if (std::isinf(value)) return signedInfinity(negative);
  if (value == 0) return signedZero(negative);
  int exponent = 0;
  const Float scaled = std::ldexp(std::frexp(std::fabs(value), &exponent), 64);  // [2^63, 2^64)
  const auto high = static_cast<std::uint64_t>(scaled);
  const Float rest = scaled - static_cast<Float>(high);  // exact, in [0, 1)
  // A wider Float's bits beyond 64 become the two lowest here: the half bit, and the lowest
  // set when anything is below the half.
  Wide mantissa = Wide{high} << 2;
  if (rest * 2 >= 1) mantissa |= 2;
  if (rest != 0 && rest * 2 != 1) mantissa |= 1;
  return pack(negative, exponent - 66, mantissa);
}

SoftExtended::SoftExtended(double value) : SoftExtended(fromFloat(value)) {}
SoftExtended::SoftExtended(long double value) : SoftExtended(fromFloat(value)) {}

SoftExtended::operator double() const {
  if (IsNan()) return std::numeric_limits<double>::quiet_NaN();
  if (IsInf()) return m_negative ? -HUGE_VAL : HUGE_VAL;
  if (IsZero()) return m_negative ? -0.0 : 0.0;
  const SoftExtended::Parts u = ToParts();
  // 53 bits of the significand, fewer below double's smallest normal 2^-1022.
  const int top = u.exponent + 63;
  int shift = 64 + 11;
  if (top < -1022) shift += -1022 - top;
  const Wide kept = shiftRounded(Wide{u.significand} << 64, shift);
  // At most 2^53, exact; ldexp then gives the rounded value or, past the largest, infinity.
  const double magnitude =
      std::ldexp(static_cast<double>(static_cast<std::uint64_t>(kept)), u.exponent - 64 + shift);
  return m_negative ? -magnitude : magnitude;
}

SoftExtended::operator long double() const {
  if constexpr (std::numeric_limits<long double>::digits < 64) {
    return static_cast<long double>(static_cast<double>(*this));
  } else {
    if (IsNan()) return std::numeric_limits<long double>::quiet_NaN();
    if (IsInf()) return m_negative ? -HUGE_VALL : HUGE_VALL;
    if (IsZero()) return m_negative ? -0.0L : 0.0L;
    const SoftExtended::Parts u = ToParts();
    const long double magnitude = std::ldexp(static_cast<long double>(u.significand), u.exponent);
    return m_negative ? -magnitude : magnitude;
  }
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
  using Wide = SoftExtended::Wide;
  if (a.IsNan() || b.IsNan()) return std::numeric_limits<SoftExtended>::quiet_NaN();
  if (a.IsInf()) {
    return b.IsInf() && a.SignBit() != b.SignBit() ? std::numeric_limits<SoftExtended>::quiet_NaN()
                                                   : a;
  }
  if (b.IsInf()) return b;
  if (a.IsZero()) return b.IsZero() ? signedZero(a.SignBit() && b.SignBit()) : b;
  if (b.IsZero()) return a;

  SoftExtended::Parts x = a.ToParts();
  SoftExtended::Parts y = b.ToParts();
  bool negative = a.SignBit();
  const bool subtract = a.SignBit() != b.SignBit();
  if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
    std::swap(x, y);
    negative = b.SignBit();
  }
  // 62 bits below each significand: no bit is lost to an alignment of up to 62 places, and a
  // longer one leaves the sum's rounding position far above what it drops.
  const Wide larger = Wide{x.significand} << 62;
  Wide smaller = Wide{y.significand} << 62;
  const int distance = x.exponent - y.exponent;
  if (distance >= kWideBits) {
    smaller = 1;
  } else if (distance > 0) {
    const bool lost = (smaller & ((Wide{1} << distance) - 1)) != 0;
    smaller >>= distance;
    if (lost) smaller |= 1;
  }
  const Wide sum = subtract ? larger - smaller : larger + smaller;
  if (sum == 0) return signedZero(false);  // x - x is +0 when rounding to nearest
  return SoftExtended::pack(negative, x.exponent - 62, sum);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  using Wide = SoftExtended::Wide;
  const bool negative = a.SignBit() != b.SignBit();
  if (a.IsNan() || b.IsNan()) return std::numeric_limits<SoftExtended>::quiet_NaN();
  if (a.IsInf() || b.IsInf()) {
    return a.IsZero() || b.IsZero() ? std::numeric_limits<SoftExtended>::quiet_NaN()
                                    : signedInfinity(negative);
  }
  if (a.IsZero() || b.IsZero()) return signedZero(negative);
  const SoftExtended::Parts x = a.ToParts();
  const SoftExtended::Parts y = b.ToParts();
  return SoftExtended::pack(negative, x.exponent + y.exponent, Wide{x.significand} * y.significand);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  using Wide = SoftExtended::Wide;
  const bool negative = a.SignBit() != b.SignBit();
  if (a.IsNan() || b.IsNan()) return std::numeric_limits<SoftExtended>::quiet_NaN();
  if (a.IsInf())
    return b.IsInf() ? std::numeric_limits<SoftExtended>::quiet_NaN() : signedInfinity(negative);
  if (b.IsInf()) return signedZero(negative);
  if (b.IsZero())
    return a.IsZero() ? std::numeric_limits<SoftExtended>::quiet_NaN() : signedInfinity(negative);
  if (a.IsZero()) return signedZero(negative);
  const SoftExtended::Parts x = a.ToParts();
  const SoftExtended::Parts y = b.ToParts();
  // Both significands have their leading bit set, so the quotient of x 2^64 by y lies in
  // (2^63, 2^65): 64 or 65 bits. Two more from the remainder give the rounding bit, and the
  // lowest is set when anything remains after those.
  const Wide dividend = Wide{x.significand} << 64;
  Wide quotient = dividend / y.significand;
  const Wide remainder = (dividend % y.significand) << 2;
  quotient = quotient << 2 | remainder / y.significand;
  if (remainder % y.significand != 0) quotient |= 1;
  return SoftExtended::pack(negative, x.exponent - y.exponent - 66, quotient);
}

std::int64_t Trunc(SoftExtended x) {
  constexpr std::int64_t indefinite = std::numeric_limits<std::int64_t>::min();
  if (x.IsNan() || x.IsInf()) return indefinite;
  if (x.IsZero()) return 0;
  const SoftExtended::Parts u = x.ToParts();
  if (u.exponent >= 0) return indefinite;  // |x| >= 2^63
  if (u.exponent <= -64) return 0;         // |x| < 1
  const auto magnitude = static_cast<std::int64_t>(u.significand >> -u.exponent);
  return x.SignBit() ? -magnitude : magnitude;
}

std::partial_ordering SoftExtended::compare(SoftExtended b) const {
  if (IsNan() || b.IsNan()) return std::partial_ordering::unordered;
  if (IsZero() && b.IsZero()) return std::partial_ordering::equivalent;
  if (m_negative != b.m_negative) {
    return m_negative ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  // Within one sign the fields order the magnitudes: exponent first, then significand.
  int magnitude = 0;  // -1, 0, 1 as this magnitude is below, at or above b's
  if (m_exponent != b.m_exponent) {
    magnitude = m_exponent < b.m_exponent ? -1 : 1;
  } else if (m_significand != b.m_significand) {
    magnitude = m_significand < b.m_significand ? -1 : 1;
  }
  const int order = m_negative ? -magnitude : magnitude;
  if (order == 0) return std::partial_ordering::equivalent;
  return order < 0 ? std::partial_ordering::less : std::partial_ordering::greater;
}

std::ostream& operator<<(std::ostream& out, SoftExtended x) {
  const std::ios_base::fmtflags flags = out.flags();
  out << (x.SignBit() ? "-" : "+") << std::hex << "0x" << x.Significand() << " exponent "
      << std::dec << x.BiasedExponent();
  out.flags(flags);
  return out;
}
