// SPDX-License-Identifier: GPL-3.0-or-later
// Sin, Cos, ArcTan2 and Sqrt bit for bit against a reference of their own: the function in MPFR
// at 256 bits from the argument MPFR reads itself from the long double, then rounded to the
// 80-bit format here, by hand: 64 bits for normal values, fewer for subnormals at the fixed grid
// of 2^-16445, infinity past the largest finite; a wide value exactly halfway is settled by the
// side the exact result lies on. The arguments are the kinds the program makes: whole degrees
// over the int32 range in radians, sums of products of magnitudes and their cosines and sines,
// and the format's edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Math.h"
#include "tests/AsLongDouble.h"
#include "tests/CaseName.h"
#include "tests/FloatBits.h"
#include "tests/MpfrNumber.h"

#include <mpfr.h>

namespace {

constexpr mpfr_prec_t kWide = 256;
constexpr int kShare = ZARVENTO_ARITHMETIC_SHARE;

using Number = MpfrNumber;

// The wide value rounded to the extended format, to nearest with ties to even, as a long double.
// `ternary` says on which side of the wide value the exact result lies (MPFR's ternary value:
// positive when the wide value is above it): where the wide value sits exactly halfway between
// two values of the format, the exact result is not halfway, and that side decides.
long double roundToFormat(mpfr_ptr wide, int ternary) {
  if (mpfr_nan_p(wide)) return std::numeric_limits<long double>::quiet_NaN();
  const bool negative = mpfr_signbit(wide) != 0;
  const long double sign = negative ? -1.0L : 1.0L;
  if (mpfr_inf_p(wide)) return sign * std::numeric_limits<long double>::infinity();
  if (mpfr_zero_p(wide)) return sign * 0.0L;
  // Positive when the wide magnitude is above the exact one.
  const int above = negative ? -ternary : ternary;
  // |value| lies in [2^(e-1), 2^e). Normal values from 2^-16382 (e = -16381) on carry 64 bits;
  // below, the spacing stays 2^-16445, so a value in [2^(e-1), 2^e) keeps e + 16445 bits.
  const mpfr_exp_t e = mpfr_get_exp(wide);
  if (e > 16384) return sign * std::numeric_limits<long double>::infinity();
  const long e16445 = static_cast<long>(e) + 16445;
  if (e16445 <= 0) {
    // Below the smallest subnormal 2^-16445: above its half it rounds up to it; below the half
    // to 0, and exactly at the half to the even 0.
    if (e16445 < 0) return sign * 0.0L;
    Number half(kWide);
    mpfr_set_ui_2exp(half.get(), 1, -16446, MPFR_RNDN);
    const int side = mpfr_cmpabs(wide, half.get());
    const bool up = side > 0 || (side == 0 && above < 0);
    return up ? sign * std::numeric_limits<long double>::denorm_min() : sign * 0.0L;
  }
  const mpfr_prec_t bits = e >= -16381 ? 64 : static_cast<mpfr_prec_t>(e16445);
  // Halfway: exact with one bit more, not with `bits`.
  Number probe(kWide);
  mpfr_set(probe.get(), wide, MPFR_RNDN);
  const bool halfway = mpfr_prec_round(probe.get(), bits + 1, MPFR_RNDN) == 0 &&
                       mpfr_prec_round(probe.get(), bits, MPFR_RNDZ) != 0;
  mpfr_rnd_t rounding = MPFR_RNDN;
  if (halfway && above > 0) rounding = MPFR_RNDZ;
  if (halfway && above < 0) rounding = MPFR_RNDA;
  Number rounded(kWide);
  mpfr_set(rounded.get(), wide, MPFR_RNDN);
  mpfr_prec_round(rounded.get(), bits, rounding);
  if (mpfr_get_exp(rounded.get()) > 16384) {
    return sign * std::numeric_limits<long double>::infinity();
  }
  return mpfr_get_ld(rounded.get(), MPFR_RNDN);  // exact: the format holds it
}

using WideUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

long double reference(WideUnary function, long double x) {
  Number argument(64);
  Number result(kWide);
  mpfr_set_ld(argument.get(), x, MPFR_RNDN);
  const int ternary = function(result.get(), argument.get(), MPFR_RNDN);
  return roundToFormat(result.get(), ternary);
}

long double reference2(long double y, long double x) {
  Number first(64);
  Number second(64);
  Number result(kWide);
  mpfr_set_ld(first.get(), y, MPFR_RNDN);
  mpfr_set_ld(second.get(), x, MPFR_RNDN);
  const int ternary = mpfr_atan2(result.get(), first.get(), second.get(), MPFR_RNDN);
  return roundToFormat(result.get(), ternary);
}

// The format's edges: zeros, subnormals, the smallest normal, the largest finite, infinities,
// NaN, each with both signs.
std::vector<long double> edges() {
  const long double magnitudes[] = {0.0L,
                                    std::numeric_limits<long double>::denorm_min(),
                                    3 * std::numeric_limits<long double>::denorm_min(),
                                    0x7.fffffffffffffff8p-16385L,  // largest subnormal
                                    0x4.0000000000000008p-16386L,  // a subnormal's half bit
                                    std::numeric_limits<long double>::min(),
                                    std::numeric_limits<long double>::max(),
                                    std::numeric_limits<long double>::infinity(),
                                    std::numeric_limits<long double>::quiet_NaN(),
                                    1.0L,
                                    2.0L,
                                    0x1p-32L,
                                    1e4000L};
  std::vector<long double> values;
  for (const long double m : magnitudes) {
    values.push_back(m);
    values.push_back(-m);
  }
  return values;
}

long double degreesInRadians(std::int64_t degrees) {
  return AsLongDouble(DegToRad(degrees));
}

// The angles the program takes sines and cosines of: every whole degree in +-100000, and
// random ones over the whole int32 range (past 360 nothing is reduced), the barbs' 30 degrees
// off included.
std::vector<long double> angleArguments() {
  std::vector<long double> values = edges();
  for (std::int64_t d = -100000; d <= 100000; d += kShare) values.push_back(degreesInRadians(d));
  std::mt19937_64 random(0x243F6A88);
  std::uniform_int_distribution<std::int64_t> degrees(INT32_MIN, INT32_MAX);
  for (int i = 0; i < 800000 / kShare; ++i)
    values.push_back(degreesInRadians(degrees(random) + std::int64_t{i % 3} * 30));
  // Random values over the whole range; a huge argument costs the wide reference a long
  // reduction, so a few hundred.
  for (int i = 0; i < 300; ++i) {
    values.push_back(std::ldexp(static_cast<long double>(random() | 1ULL << 63),
                                static_cast<int>(random() % 32830) - 16445 - 63));
  }
  return values;
}

// Components as the window forms them: magnitude x cos and magnitude x sin of whole degrees,
// summed and subtracted; the pairs ArcTan2 gets. The directions come from a table of a few
// thousand whole-degree angles, half of them small and half over the int32 range.
std::vector<std::pair<long double, long double>> componentArguments() {
  std::vector<std::pair<long double, long double>> pairs;
  for (const long double y : edges())
    for (const long double x : edges()) pairs.emplace_back(y, x);
  std::mt19937_64 random(0x13198A2E);
  std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
  std::uniform_int_distribution<std::int32_t> small(-1000, 1000);
  std::vector<std::pair<Extended, Extended>> directions;
  for (int i = 0; i < 4096; ++i) {
    const Extended t = DegToRad(i % 2 == 0 ? any(random) : small(random));
    directions.emplace_back(Cos(t), Sin(t));
  }
  for (int i = 0; i < 1000000 / kShare; ++i) {
    const bool wide = i % 2 == 0;
    const std::int32_t ia = wide ? any(random) : small(random);
    const std::int32_t ib = wide ? any(random) : small(random);
    const auto& [ca, sa] = directions[random() % directions.size()];
    const auto& [cb, sb] = directions[random() % directions.size()];
    const Extended ax = ca * ia;
    const Extended ay = sa * ia;
    const Extended bx = cb * ib;
    const Extended by = sb * ib;
    const bool difference = i % 4 < 2;
    pairs.emplace_back(AsLongDouble(difference ? ay - by : ay + by),
                       AsLongDouble(difference ? ax - bx : ax + bx));
  }
  return pairs;
}

struct UnaryCase {
  const char* name;
  Extended (*function)(Extended);
  WideUnary wide;
};

class UnaryCorrectRoundingTest : public testing::TestWithParam<UnaryCase> {};

TEST_P(UnaryCorrectRoundingTest, AnglesAndEdgesMatchTheReference) {
  if (!ZARVENTO_X87_LONG_DOUBLE) GTEST_SKIP() << "the reference reads x87 long doubles";
  std::vector<long double> arguments = angleArguments();
  if (GetParam().function == Sqrt) {
    // The square root is taken of sums of squares of components.
    arguments = edges();
    for (const auto& [y, x] : componentArguments()) arguments.push_back(x * x + y * y);
  }
  int failures = 0;
  for (const long double x : arguments) {
    const auto got = AsLongDouble(GetParam().function(x));
    const long double expected = reference(GetParam().wide, x);
    if (!same(got, expected)) {
      ADD_FAILURE() << GetParam().name << "(" << show(x) << ") gave " << show(got)
                    << ", correctly rounded " << show(expected);
      if (++failures == 10) break;
    }
  }
  EXPECT_GE(arguments.size(), static_cast<std::size_t>(1000000 / kShare));
}

INSTANTIATE_TEST_SUITE_P(Functions, UnaryCorrectRoundingTest,
                         testing::Values(UnaryCase{"Sin", Sin, mpfr_sin},
                                         UnaryCase{"Cos", Cos, mpfr_cos},
                                         UnaryCase{"Sqrt", Sqrt, mpfr_sqrt}),
                         CaseName());

TEST(CorrectRoundingTest, ArcTan2ComponentsAndEdgesMatchTheReference) {
  if (!ZARVENTO_X87_LONG_DOUBLE) GTEST_SKIP() << "the reference reads x87 long doubles";
  int failures = 0;
  for (const auto& [y, x] : componentArguments()) {
    const auto got = AsLongDouble(ArcTan2(y, x));
    const long double expected = reference2(y, x);
    if (!same(got, expected)) {
      ADD_FAILURE() << "ArcTan2(" << show(y) << ", " << show(x) << ") gave " << show(got)
                    << ", correctly rounded " << show(expected);
      if (++failures == 10) break;
    }
  }
}

// The FPU's square root is correctly rounded too: a second reference, of another make, for our
// own type's square root (with the FPU's type, Sqrt is the FPU's).
TEST(CorrectRoundingTest, SqrtMatchesTheFpu) {
  if (!ZARVENTO_X87_LONG_DOUBLE) GTEST_SKIP() << "no x87 FPU here";
  if (ZARVENTO_HARDWARE_EXTENDED) GTEST_SKIP() << "Sqrt is the FPU's own square root here";
  std::vector<long double> arguments = edges();
  std::mt19937_64 random(0xA4093822);
  for (int i = 0; i < 1000000 / kShare; ++i) {
    const int exponent = static_cast<int>(random() % 32830) - 16445 - 63;
    arguments.push_back(std::ldexp(static_cast<long double>(random() | 1ULL << 63), exponent));
    arguments.push_back(std::ldexp(static_cast<long double>(random() >> 1), -16445));
  }
  int failures = 0;
  for (const long double x : arguments) {
    const auto got = AsLongDouble(Sqrt(x));
    if (!same(got, std::sqrt(x))) {
      ADD_FAILURE() << "Sqrt(" << show(x) << ") gave " << show(got) << ", the FPU "
                    << show(std::sqrt(x));
      if (++failures == 10) break;
    }
  }
}

}  // namespace
