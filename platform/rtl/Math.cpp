// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rtl/Math.h"

#include <cmath>
#include <limits>

Extended DegToRad(std::int64_t degrees) {
  return static_cast<Extended>(degrees) * Pi / 180;
}

#if ZARVENTO_HARDWARE_EXTENDED

bool IsNan(Extended x) {
  return std::isnan(x);
}
bool IsInf(Extended x) {
  return std::isinf(x);
}
bool SignBit(Extended x) {
  return std::signbit(x);
}
Extended Abs(Extended x) {
  return std::fabs(x);
}

ExtendedParts Decompose(Extended x) {
  int exponent = 0;
  const Extended fraction = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1), exact
  return {std::signbit(x), static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64};
}

Extended Compose(const ExtendedParts& parts) {
  const Extended magnitude = std::ldexp(static_cast<Extended>(parts.significand), parts.exponent);
  return parts.negative ? -magnitude : magnitude;
}

std::int64_t Trunc(Extended x) {
  // Every x strictly between -2^63 - 1 and 2^63 truncates into the int64 range; both bounds are
  // exact in a 64-bit mantissa. NaN fails both comparisons.
  constexpr Extended upper = 9223372036854775808.0L;   // 2^63
  constexpr Extended lower = -9223372036854775809.0L;  // -2^63 - 1
  if (x > lower && x < upper) {
    return static_cast<std::int64_t>(x);
  }
  return std::numeric_limits<std::int64_t>::min();
}

#else

bool IsNan(Extended x) {
  return x.IsNan();
}
bool IsInf(Extended x) {
  return x.IsInf();
}
bool SignBit(Extended x) {
  return x.SignBit();
}
Extended Abs(Extended x) {
  return x.SignBit() ? -x : x;
}

ExtendedParts Decompose(Extended x) {
  const SoftExtended::Parts parts = x.ToParts();
  return {x.SignBit(), parts.significand, parts.exponent};
}

Extended Compose(const ExtendedParts& parts) {
  return SoftExtended::FromParts(parts.negative, parts.significand, parts.exponent);
}

// Trunc is SoftExtended's own.

#endif

Extended Round(Extended x) {
  // From 2^63 on every value is whole, as are infinities; a NaN stays one.
  if (IsNan(x) || !(Abs(x) < Extended{9223372036854775808ULL})) return x;
  const Extended whole = static_cast<Extended>(Trunc(x));
  const Extended fraction = x - whole;  // exact
  if (Abs(fraction) * 2 >= 1) return SignBit(x) ? whole - 1 : whole + 1;
  // A zero keeps the argument's sign, as std::round's does.
  return whole == 0 && SignBit(x) ? -whole : whole;
}

const char* ExtendedArithmeticFault() {
  // Every operand is built at run time from an exponent read through `volatile`, so that the
  // compiler cannot work the sums out itself with its own arithmetic.
  static volatile int unit = -63;
  auto power = [](int exponent) { return Compose({false, 1ULL << 63, unit + exponent}); };
  const Extended one = power(0);
  if (one + power(-63) == one) return "1 + 2^-63 gives 1: fewer than 64 significant bits";
  if (one + power(-64) != one) return "1 + 2^-64 does not give 1: more than 64 significant bits";
  if (one + 3 * power(-65) != one + power(-63))
    return "1 + 3 x 2^-65 does not give 1 + 2^-63: not rounding to nearest";
  return nullptr;
}
