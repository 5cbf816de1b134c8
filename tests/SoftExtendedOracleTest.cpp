// SPDX-License-Identifier: GPL-3.0-or-later
// Our own 80-bit type against GNU MPFR working in the same format: 64-bit significands, the
// format's exponent range, subnormals at the fixed grid of 2^-16445 (mpfr_subnormalize), rounding
// to nearest with ties to even. No FPU is needed, so this proof runs on every target. Random
// operands in a mix that reaches every path, with the format's edges among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

// MPFR's functions of intmax_t and uintmax_t, which it declares only when asked.
#define MPFR_USE_INTMAX_T
#include <mpfr.h>

#include "platform/rtl/SoftExtended.h"
#include "tests/CaseName.h"
#include "tests/FloatBits.h"
#include "tests/MpfrNumber.h"

namespace {

// Only canonical fields make a value, and a long double that has to be rounded converts only
// when asked to.
template <typename T>
concept BuildsFromFields = requires {
  T::FromFields(false, std::uint16_t{0}, std::uint64_t{0});
};
static_assert(!BuildsFromFields<SoftExtended>, "any fields would make a value");
static_assert(std::is_convertible_v<long double, SoftExtended> ==
                  (std::numeric_limits<long double>::digits <= 64),
              "a long double that rounds converts without being asked");
static_assert(std::is_constructible_v<SoftExtended, long double>);

constexpr int kPairs = 400'000 / ZARVENTO_ARITHMETIC_SHARE;
constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();

// MPFR's exponent e puts |x| in [2^(e-1), 2^e): the largest finite value has e = 16384, the
// smallest subnormal 2^-16445 has e = -16444.
constexpr mpfr_exp_t kMinExponent = -16444;
constexpr mpfr_exp_t kMaxExponent = 16384;

// A number in the format's precision.
class Number : public MpfrNumber {
 public:
  explicit Number(mpfr_prec_t precision = 64) : MpfrNumber(precision) {}
};

// Rounds MPFR's result, whose ternary value is `ternary`, into the format.
void toFormat(mpfr_ptr x, int ternary) {
  ternary = mpfr_check_range(x, ternary, MPFR_RNDN);
  mpfr_subnormalize(x, ternary, MPFR_RNDN);
}

void set(mpfr_ptr out, SoftExtended x) {
  const int sign = x.SignBit() ? -1 : 1;
  if (x.IsNan()) {
    mpfr_set_nan(out);
  } else if (x.IsInf()) {
    mpfr_set_inf(out, sign);
  } else if (x.IsZero()) {
    mpfr_set_zero(out, sign);
  } else {
    const SoftExtended::Parts parts = x.ToParts();
    mpfr_set_uj_2exp(out, parts.significand, parts.exponent, MPFR_RNDN);  // exact
    if (x.SignBit()) mpfr_neg(out, out, MPFR_RNDN);
  }
}

// A value of the format held by MPFR, exactly.
SoftExtended get(mpfr_ptr x) {
  const bool negative = mpfr_signbit(x) != 0;
  if (mpfr_nan_p(x)) return std::numeric_limits<SoftExtended>::quiet_NaN();
  if (mpfr_inf_p(x)) {
    const SoftExtended infinity = std::numeric_limits<SoftExtended>::infinity();
    return negative ? -infinity : infinity;
  }
  if (mpfr_zero_p(x)) return negative ? -SoftExtended() : SoftExtended();
  const mpfr_exp_t exponent = mpfr_get_exp(x);
  Number significand;
  mpfr_abs(significand.get(), x, MPFR_RNDN);
  mpfr_set_exp(significand.get(), 64);  // now a whole number in [2^63, 2^64)
  return SoftExtended::FromParts(negative, mpfr_get_uj(significand.get(), MPFR_RNDN),
                                 static_cast<int>(exponent - 64));
}

// Bit for bit: the sign, the exponent and the significand; any NaN matches any NaN.
bool identical(SoftExtended a, SoftExtended b) {
  if (a.IsNan() || b.IsNan()) return a.IsNan() && b.IsNan();
  return a.SignBit() == b.SignBit() && a.BiasedExponent() == b.BiasedExponent() &&
         a.Significand() == b.Significand();
}

std::string show(SoftExtended x) {
  std::ostringstream text;
  text << x;
  return text.str();
}

// Random operands built from fields of their own (a significand times a power of two): any
// two exponents (overflow, underflow, one operand swamping the other), nearby exponents
// (cancellation, carries, ties), subnormals, short significands (exact results and exact
// halves), and the edges themselves.
class Operands {
 public:
  explicit Operands(std::uint64_t start) : m_random(start) {}

  std::pair<SoftExtended, SoftExtended> Next() {
    const std::uint64_t kind = m_random() % 20;
    if (kind < 5) return {any(), any()};
    if (kind < 14) {
      const int base = static_cast<int>(m_random() % 32000) - 16000;
      return {near(base), near(base)};
    }
    if (kind < 16) return {subnormal(), m_random() % 2 != 0 ? subnormal() : near(-16380 - 63)};
    if (kind < 18) return {shortValue(), shortValue()};
    return {edge(), m_random() % 2 != 0 ? edge() : any()};
  }

 private:
  SoftExtended value(std::uint64_t significand, int exponent) {
    return SoftExtended::FromParts(m_random() % 2 != 0, significand, exponent);
  }
  SoftExtended edge() {
    using Limits = std::numeric_limits<SoftExtended>;
    const SoftExtended edges[] = {
        SoftExtended(0),
        SoftExtended(1),
        SoftExtended(2),
        SoftExtended::FromParts(false, 1, -1),
        Limits::infinity(),
        Limits::quiet_NaN(),
        Limits::denorm_min(),
        Limits::min(),
        Limits::max(),
        Limits::epsilon(),
        SoftExtended::FromParts(false, 1, 63),
        SoftExtended(std::numeric_limits<std::int64_t>::max()),
        SoftExtended::FromParts(false, ~0ULL >> 1, -16445)};  // the largest subnormal
    const SoftExtended x = edges[m_random() % std::size(edges)];
    return m_random() % 2 != 0 ? -x : x;
  }
  std::uint64_t normalSignificand() { return m_random() | 1ULL << 63; }
  SoftExtended any() {
    return value(normalSignificand(), static_cast<int>(m_random() % 32830) - 16445 - 63);
  }
  SoftExtended near(int base) {
    return value(normalSignificand(), base + static_cast<int>(m_random() % 141) - 70);
  }
  SoftExtended subnormal() {
    return value(std::max<std::uint64_t>(1, m_random() >> (1 + m_random() % 63)), -16445);
  }
  SoftExtended shortValue() {
    const std::uint64_t bits = (m_random() % 0xFFFF + 1) << (m_random() % 48);
    return value(bits, static_cast<int>(m_random() % 80) - 40);
  }

  std::mt19937_64 m_random;
};

// MPFR set to the format's exponent range for the test, and back afterwards.
class OracleTest : public testing::Test {
 protected:
  void SetUp() override {
    m_emin = mpfr_get_emin();
    m_emax = mpfr_get_emax();
    ASSERT_EQ(mpfr_set_emin(kMinExponent), 0);
    ASSERT_EQ(mpfr_set_emax(kMaxExponent), 0);
  }
  void TearDown() override {
    mpfr_set_emin(m_emin);
    mpfr_set_emax(m_emax);
  }

 private:
  mpfr_exp_t m_emin = 0;
  mpfr_exp_t m_emax = 0;
};

using MpfrOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

struct OperationCase {
  const char* name;
  MpfrOperation oracle;
  SoftExtended (*soft)(SoftExtended, SoftExtended);
};

class SoftExtendedOracleTest : public OracleTest,
                               public testing::WithParamInterface<OperationCase> {};

TEST_P(SoftExtendedOracleTest, RoundsAsMpfrInTheFormat) {
  Operands operands(0x51ED270B + std::hash<std::string>{}(GetParam().name));
  Number a, b, result;
  int failures = 0;
  for (int i = 0; i < kPairs && failures < 10; ++i) {
    const auto [x, y] = operands.Next();
    set(a.get(), x);
    set(b.get(), y);
    toFormat(result.get(), GetParam().oracle(result.get(), a.get(), b.get(), MPFR_RNDN));
    const SoftExtended expected = get(result.get());
    const SoftExtended got = GetParam().soft(x, y);
    if (!identical(got, expected)) {
      ADD_FAILURE() << show(x) << " " << GetParam().name << " " << show(y) << ": " << show(got)
                    << ", MPFR gives " << show(expected);
      ++failures;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, SoftExtendedOracleTest,
    testing::Values(
        OperationCase{"Add", mpfr_add, [](SoftExtended a, SoftExtended b) { return a + b; }},
        OperationCase{"Subtract", mpfr_sub, [](SoftExtended a, SoftExtended b) { return a - b; }},
        OperationCase{"Multiply", mpfr_mul, [](SoftExtended a, SoftExtended b) { return a * b; }},
        OperationCase{"Divide", mpfr_div, [](SoftExtended a, SoftExtended b) { return a / b; }}),
    CaseName());

// The comparisons, Trunc, and the conversions to and from double and long double and from
// int64, on the same kind of operands.
TEST_F(OracleTest, ComparesTruncatesAndConverts) {
  Operands operands(0x2F1B3C4D);
  Number a, b, converted, wide(std::numeric_limits<long double>::digits);
  int failures = 0;
  auto fail = [&](const std::string& what) {
    ADD_FAILURE() << what;
    ++failures;
  };
  for (int i = 0; i < kPairs && failures < 10; ++i) {
    const auto [x, y] = operands.Next();
    set(a.get(), x);
    set(b.get(), y);
    const bool unordered = mpfr_unordered_p(a.get(), b.get()) != 0;
    if ((x < y) != (mpfr_less_p(a.get(), b.get()) != 0) ||
        (x <= y) != (mpfr_lessequal_p(a.get(), b.get()) != 0) ||
        (x > y) != (mpfr_greater_p(a.get(), b.get()) != 0) ||
        (x >= y) != (mpfr_greaterequal_p(a.get(), b.get()) != 0) ||
        (x == y) != (mpfr_equal_p(a.get(), b.get()) != 0) ||
        (x != y) != (unordered || mpfr_equal_p(a.get(), b.get()) == 0))
      fail("the order of " + show(x) + " and " + show(y));

    // Toward zero, or the integer indefinite where that is not an int64.
    const std::int64_t truncated =
        mpfr_fits_intmax_p(a.get(), MPFR_RNDZ) != 0 ? mpfr_get_sj(a.get(), MPFR_RNDZ) : kIndefinite;
    if (Trunc(x) != truncated) fail("Trunc(" + show(x) + ") gave " + std::to_string(Trunc(x)));

    const double asDouble = mpfr_get_d(a.get(), MPFR_RNDN);
    if (!same(static_cast<double>(x), asDouble)) fail("double of " + show(x));
    const long double asLongDouble = mpfr_get_ld(a.get(), MPFR_RNDN);
    if (!same(static_cast<long double>(x), asLongDouble)) fail("long double of " + show(x));

    // Back from them: exact from a double; from a long double rounded where it is wider.
    mpfr_set_d(converted.get(), asDouble, MPFR_RNDN);
    if (!identical(SoftExtended(asDouble), get(converted.get())))
      fail("from the double " + show(get(converted.get())));
    // The neighbours lie between two values of the format where long double is wider.
    for (const long double longDouble :
         {asLongDouble, std::nextafter(asLongDouble, std::numeric_limits<long double>::infinity()),
          std::nextafter(asLongDouble, -std::numeric_limits<long double>::infinity())}) {
      mpfr_set_ld(wide.get(), longDouble, MPFR_RNDN);  // exact
      toFormat(converted.get(), mpfr_set(converted.get(), wide.get(), MPFR_RNDN));
      if (!identical(SoftExtended(longDouble), get(converted.get())))
        fail("from the long double " + ::show(longDouble));
    }

    // Any int64, the lowest among them.
    const auto magnitude = static_cast<std::int64_t>(y.Significand() >> (1 + i % 63));
    const std::int64_t integer = i % 64 == 0  ? std::numeric_limits<std::int64_t>::min()
                                 : i % 3 == 0 ? -magnitude
                                              : magnitude;
    mpfr_set_sj(converted.get(), integer, MPFR_RNDN);  // exact at 64 bits
    if (!identical(SoftExtended(integer), get(converted.get())))
      fail("from the integer " + std::to_string(integer));
  }
}

}  // namespace
