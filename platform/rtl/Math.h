// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>

// Reals of the program: the x87 80-bit extended format, 64 bits of mantissa, and nothing else
// on any machine. Products such as 80 x cos 60 deg truncate differently in plain double
// precision, and differently again with a wider mantissa, so the format itself is the rule.
// Where the compiler's long double is that format (GCC and Clang on x86 and x86-64) it is used;
// elsewhere, or with ZARVENTO_SOFT_EXTENDED, a value type of our own with the same values and the
// same correctly rounded + - * /.
#if defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64 && __LDBL_MAX_EXP__ == 16384
#define ZARVENTO_X87_LONG_DOUBLE 1  // the compiler's long double is that format
#else
#define ZARVENTO_X87_LONG_DOUBLE 0
#endif
#if !defined(ZARVENTO_SOFT_EXTENDED) && (defined(__x86_64__) || defined(__i386__)) && \
    ZARVENTO_X87_LONG_DOUBLE
#define ZARVENTO_HARDWARE_EXTENDED 1
using Extended = long double;
#else
#define ZARVENTO_HARDWARE_EXTENDED 0
#include "platform/rtl/SoftExtended.h"
using Extended = SoftExtended;
#endif
static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must be the 80-bit extended format");

// The extended value nearest to pi, and the one nearest to 180/pi. In hexadecimal pi's 64-bit
// significand is C90FDAA22168C234 followed by C4C6628B..., more than half a unit, so the
// nearest value ends in ...C235; that of 180/pi is E52EE0D31E0FBDC3 followed by 0A97537F...,
// less than half, so it stays.
#if ZARVENTO_HARDWARE_EXTENDED
inline constexpr Extended Pi = 0xc.90fdaa22168c235p-2L;
inline constexpr Extended RadToDegFactor = 0xe.52ee0d31e0fbdc3p+2L;
#else
inline constexpr Extended Pi = SoftExtended::FromParts(false, 0xc90fdaa22168c235, -62);
inline constexpr Extended RadToDegFactor = SoftExtended::FromParts(false, 0xe52ee0d31e0fbdc3, -58);
#endif

// Degrees to radians as degrees x pi / 180, the multiplication first.
Extended DegToRad(std::int64_t degrees);

// Correctly rounded: the exact result rounded to the nearest extended value, ties to even, so
// that every machine gives the same bits.
Extended Sin(Extended x);
Extended Cos(Extended x);
// Two-argument arctangent, the quadrant from the signs of both arguments (signed zeros
// included), result in -pi..pi.
Extended ArcTan2(Extended y, Extended x);
Extended Sqrt(Extended x);

// Truncation toward zero into a 64-bit integer. A value whose truncation does not fit
// (|x| >= 2^63 once truncated), an infinity or a NaN gives INT64_MIN: the "integer indefinite"
// that the x87 FPU itself stores for such operands. Every input thus has one defined result.
std::int64_t Trunc(Extended x);
// The nearest whole value, halves away from zero (as std::round).
Extended Round(Extended x);

bool IsNan(Extended x);
bool IsInf(Extended x);
bool SignBit(Extended x);
Extended Abs(Extended x);

// A finite nonzero value as significand x 2^exponent, the significand's leading bit set:
// read from the value arithmetically, never from its bytes.
struct ExtendedParts {
  bool negative;
  std::uint64_t significand;
  int exponent;
};
ExtendedParts Decompose(Extended x);
// The inverse: significand x 2^exponent with the sign, for a value the format holds exactly.
Extended Compose(const ExtendedParts& parts);

// Checks, with sums done at run time, that Extended arithmetic is the format above rounding to
// nearest: 1 + 2^-63 differs from 1, 1 + 2^-64 ties back to 1, and 1 + 3 x 2^-65 goes up to
// 1 + 2^-63. On the FPU this catches a precision-control word or rounding mode that anything in
// the process set otherwise, which would change every result silently. Null when all hold, else
// what failed.
const char* ExtendedArithmeticFault();

// The low 32 bits of a 64-bit value, read as a two's-complement 32-bit integer.
constexpr std::int32_t Low32(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}
