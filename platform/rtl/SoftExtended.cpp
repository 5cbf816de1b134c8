#include "platform/rtl/SoftExtended.h"

#include <cmath>
#include <ios>
#include <ostream>

namespace {

__extension__ using Wide = unsigned __int128;

constexpr int kWideBits = 128;
// A finite value's significand is scaled by 2^(biased exponent - kScale); subnormals (biased
// exponent 0) by 2^(1 - kScale), as the format's exponent 1.
constexpr int kScale = SoftExtended::kBias + 63;

int leadingZeros(Wide x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

// x shifted right by `shift` (>= 1) bits and rounded to nearest, ties to even.
Wide shiftRounded(Wide x, int shift) {
  if (shift > kWideBits) return 0;
  if (shift == kWideBits) {
    // Half of one unit is the top bit: above it rounds up to 1, exactly it rounds to even 0.
    const Wide half = Wide{1} << (kWideBits - 1);
    return x > half ? 1 : 0;
  }
  const Wide kept = x >> shift;
  const Wide rest = x & ((Wide{1} << shift) - 1);
  const Wide half = Wide{1} << (shift - 1);
  return rest > half || (rest == half && (kept & 1) != 0) ? kept + 1 : kept;
}

// The finite nonzero value `mantissa` x 2^exponent rounded to the format. Every bit of
// `mantissa` counts, so a caller that dropped bits of an exact result sets the lowest one: it
// stands for "more than nothing" below every bit that rounding looks at.
SoftExtended pack(bool negative, int exponent, Wide mantissa) {
  const int zeros = leadingZeros(mantissa);
  mantissa <<= zeros;
  exponent -= zeros;
  // Now the top 64 bits of `mantissa` are a significand with its leading bit set, scaled by
  // 2^(exponent + 64); its biased exponent would be this:
  int biased = exponent + 64 + kScale;
  int shift = 64;
  if (biased < 1) {
    // Subnormal: scaled by 2^(1 - kScale), so the significand loses 1 - biased more bits.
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
  if (biased >= SoftExtended::kMaxExponent) {
    return negative ? -std::numeric_limits<SoftExtended>::infinity()
                    : std::numeric_limits<SoftExtended>::infinity();
  }
  return SoftExtended::FromFields(negative, static_cast<std::uint16_t>(biased),
                                  static_cast<std::uint64_t>(significand));
}

// A finite nonzero value as significand x 2^exponent with the significand's leading bit set,
// subnormals included.
struct Unpacked {
  std::uint64_t significand;
  int exponent;
};

Unpacked unpack(SoftExtended x) {
  const int biased = x.BiasedExponent() == 0 ? 1 : x.BiasedExponent();
  const int zeros = std::countl_zero(x.Significand());
  return {x.Significand() << zeros, biased - kScale - zeros};
}

SoftExtended signedZero(bool negative) {
  return SoftExtended::FromFields(negative, 0, 0);
}

SoftExtended signedInfinity(bool negative) {
  return SoftExtended::FromFields(negative, SoftExtended::kMaxExponent, 1ULL << 63);
}

}  // namespace

SoftExtended::SoftExtended(double value) {
  if (std::isnan(value)) {
    *this = std::numeric_limits<SoftExtended>::quiet_NaN();
  } else if (std::isinf(value)) {
    *this = signedInfinity(std::signbit(value));
  } else if (value == 0) {
    *this = signedZero(std::signbit(value));
  } else {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
    *this = FromParts(std::signbit(value), static_cast<std::uint64_t>(std::ldexp(fraction, 64)),
                      exponent - 64);
  }
}

SoftExtended::SoftExtended(long double value) {
  if (std::isnan(value)) {
    *this = std::numeric_limits<SoftExtended>::quiet_NaN();
  } else if (std::isinf(value)) {
    *this = signedInfinity(std::signbit(value));
  } else if (value == 0) {
    *this = signedZero(std::signbit(value));
  } else {
    int exponent = 0;
    const long double scaled = std::ldexp(std::frexp(std::fabs(value), &exponent), 64);
    // The leading 64 bits; a wider long double may have more, which become the two lowest bits
    // here: the half bit, and the lowest set when anything below it is.
    const auto high = static_cast<std::uint64_t>(scaled);
    const long double rest = scaled - static_cast<long double>(high);  // exact, in [0, 1)
    Wide mantissa = Wide{high} << 2;
    if (rest >= 0.5L) mantissa |= 2;
    if (rest != 0 && rest != 0.5L) mantissa |= 1;
    *this = pack(std::signbit(value), exponent - 66, mantissa);
  }
}

SoftExtended::operator double() const {
  if (IsNan()) return std::numeric_limits<double>::quiet_NaN();
  if (IsInf()) return m_negative ? -HUGE_VAL : HUGE_VAL;
  if (IsZero()) return m_negative ? -0.0 : 0.0;
  const Unpacked u = unpack(*this);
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
    const Unpacked u = unpack(*this);
    const long double magnitude = std::ldexp(static_cast<long double>(u.significand), u.exponent);
    return m_negative ? -magnitude : magnitude;
  }
}

SoftExtended SoftExtended::FromParts(bool negative, std::uint64_t significand, int exponent) {
  return pack(negative, exponent, Wide{significand});
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
  if (a.IsNan() || b.IsNan()) return std::numeric_limits<SoftExtended>::quiet_NaN();
  if (a.IsInf()) {
    return b.IsInf() && a.SignBit() != b.SignBit() ? std::numeric_limits<SoftExtended>::quiet_NaN()
                                                   : a;
  }
  if (b.IsInf()) return b;
  if (a.IsZero()) return b.IsZero() ? signedZero(a.SignBit() && b.SignBit()) : b;
  if (b.IsZero()) return a;

  Unpacked x = unpack(a);
  Unpacked y = unpack(b);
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
  return pack(negative, x.exponent - 62, sum);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  const bool negative = a.SignBit() != b.SignBit();
  if (a.IsNan() || b.IsNan()) return std::numeric_limits<SoftExtended>::quiet_NaN();
  if (a.IsInf() || b.IsInf()) {
    return a.IsZero() || b.IsZero() ? std::numeric_limits<SoftExtended>::quiet_NaN()
                                    : signedInfinity(negative);
  }
  if (a.IsZero() || b.IsZero()) return signedZero(negative);
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  return pack(negative, x.exponent + y.exponent, Wide{x.significand} * y.significand);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  const bool negative = a.SignBit() != b.SignBit();
  if (a.IsNan() || b.IsNan()) return std::numeric_limits<SoftExtended>::quiet_NaN();
  if (a.IsInf()) return b.IsInf() ? std::numeric_limits<SoftExtended>::quiet_NaN()
                                  : signedInfinity(negative);
  if (b.IsInf()) return signedZero(negative);
  if (b.IsZero()) return a.IsZero() ? std::numeric_limits<SoftExtended>::quiet_NaN()
                                    : signedInfinity(negative);
  if (a.IsZero()) return signedZero(negative);
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  // Both significands have their leading bit set, so the quotient of x 2^64 by y lies in
  // (2^63, 2^65): 64 or 65 bits. Two more from the remainder give the rounding bit, and the
  // lowest is set when anything remains after those.
  const Wide dividend = Wide{x.significand} << 64;
  Wide quotient = dividend / y.significand;
  const Wide remainder = (dividend % y.significand) << 2;
  quotient = quotient << 2 | remainder / y.significand;
  if (remainder % y.significand != 0) quotient |= 1;
  return pack(negative, x.exponent - y.exponent - 66, quotient);
}

std::partial_ordering SoftExtended::compare(SoftExtended b) const {
  if (IsNan() || b.IsNan()) return std::partial_ordering::unordered;
  if (IsZero() && b.IsZero()) return std::partial_ordering::equivalent;
  if (m_negative != b.m_negative) {
    return m_negative ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  // Within one sign the fields order the magnitudes: exponent first, then significand.
  std::partial_ordering magnitude = std::partial_ordering::equivalent;
  if (m_exponent != b.m_exponent) {
    magnitude = m_exponent < b.m_exponent ? std::partial_ordering::less
                                          : std::partial_ordering::greater;
  } else if (m_significand != b.m_significand) {
    magnitude = m_significand < b.m_significand ? std::partial_ordering::less
                                                : std::partial_ordering::greater;
  }
  return m_negative ? 0 <=> magnitude : magnitude;
}

std::ostream& operator<<(std::ostream& out, SoftExtended x) {
  const std::ios_base::fmtflags flags = out.flags();
  out << (x.SignBit() ? "-" : "+") << std::hex << "0x" << x.Significand() << " exponent "
      << std::dec << x.BiasedExponent();
  out.flags(flags);
  return out;
}
