// SPDX-License-Identifier: GPL-3.0-or-later
// Our own 80-bit type against the x87 FPU, which rounds every + - * / of that format correctly:
// ten million random operand pairs per operation, with the format's edges among them.
#include "platform/rtl/SoftExtended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "tests/CaseName.h"
#include "tests/FloatBits.h"

namespace {

// Feeds the same operands to SoftExtended and to the compiler's long double arithmetic and
// compares the results. Operands draws the pairs from a seeded generator; one parameterised test
// takes them through the four operations by way of the function pointers in OperationCase, and a
// plain test uses them for comparisons, conversions and Trunc. Integers get a test with a
// generator of its own. long double is the reference throughout, so the tests skip where it is not
// the x87 format.
constexpr int kPairs = 10'000'000 / ZARVENTO_ARITHMETIC_SHARE;

// Random operands built arithmetically (a significand times a power of two), in a mix that
// reaches every path: any two exponents (overflow, underflow, one operand swamping the other),
// nearby exponents (cancellation, carries, ties), subnormals, short significands (exact
// results and exact halves), and the edges themselves.
class Operands {
 public:
  explicit Operands(std::uint64_t start) : m_random(start) {}

  // Of 20 kinds, 5 give unrelated exponents, 9 nearby ones, and subnormals, short significands and
  // edges get 2 each.
  std::pair<long double, long double> Next() {
    const std::uint64_t kind = m_random() % 20;
    if (kind < 5) return {any(), any()};
    if (kind < 14) {
      const int base = static_cast<int>(m_random() % 32000) - 16000;
      // Both operands share one base and near moves each by -70 to 70, so their exponents differ
      // by at most 140: enough to overlap, to cancel, or to lie just beyond a 64-bit significand.
      return {near(base), near(base)};
    }
    // With its top bit worth 2^63, a significand from near(-16380) starts at about 2^-16387, so
    // these values fall on both sides of the smallest normal, 2^-16382.
    if (kind < 16) return {subnormal(), m_random() % 2 != 0 ? subnormal() : near(-16380)};
    if (kind < 18) return {shortValue(), shortValue()};
    return {edge(), m_random() % 2 != 0 ? edge() : any()};
  }

  long double edge() {
    static const long double edges[] = {0.0L,
                                        1.0L,
                                        2.0L,
                                        0.5L,
                                        std::numeric_limits<long double>::infinity(),
                                        std::numeric_limits<long double>::quiet_NaN(),
                                        std::numeric_limits<long double>::denorm_min(),
                                        std::numeric_limits<long double>::min(),
                                        std::numeric_limits<long double>::max(),
                                        std::numeric_limits<long double>::epsilon(),
                                        9223372036854775808.0L,
                                        9223372036854775807.0L,
                                        0x7.fffffffffffffff8p-16385L};  // largest subnormal
    const long double value = edges[m_random() % std::size(edges)];
    // The sign flip also yields -0, -infinity and -2^63, the one value of that size that fits an
    // int64.
    return m_random() % 2 != 0 ? -value : value;
  }

 private:
  long double signedValue(std::uint64_t significand, int exponent) {
    // The cast is exact because the x87 significand holds 64 bits; only ldexp can round, overflow
    // or underflow.
    const long double value = std::ldexp(static_cast<long double>(significand), exponent);
    return m_random() % 2 != 0 ? -value : value;
  }
  std::uint64_t normalSignificand() { return m_random() | 1ULL << 63; }
  long double any() {
    // The remainder becomes an int before the subtraction, which would wrap in unsigned
    // arithmetic. Exponents run from -16445, where the result is at least the smallest normal, to
    // 16384; from 16321 up the value reaches 2^16384 and becomes infinity.
    return signedValue(normalSignificand(), static_cast<int>(m_random() % 32830) - 16445);
  }
  long double near(int base) {
    return signedValue(normalSignificand(), base + static_cast<int>(m_random() % 141) - 70);
  }
  // A shift of 1 to 63 keeps the significand below 2^63, so the value stays under 2^-16382. It may
  // be zero.
  long double subnormal() { return signedValue(m_random() >> (1 + m_random() % 63), -16445); }
  long double shortValue() {
    // At most 16 significant bits, never zero, and below 2^63 after the shift. A product of two
    // such values needs no more than 32 bits and is therefore exact.
    const std::uint64_t bits = (m_random() % 0xFFFF + 1) << (m_random() % 48);
    return signedValue(bits, static_cast<int>(m_random() % 80) - 40);
  }

  std::mt19937_64 m_random;
};

struct OperationCase {
  const char* name;
  long double (*hardware)(long double, long double);
  SoftExtended (*soft)(SoftExtended, SoftExtended);
};

class SoftExtendedOperationTest : public testing::TestWithParam<OperationCase> {};

TEST_P(SoftExtendedOperationTest, MatchesTheFpuBitForBit) {
  if (!ZARVENTO_X87_LONG_DOUBLE) GTEST_SKIP() << "long double is not the x87 format here";
  // The name goes into the seed so that the operations draw different operands.
  Operands operands(0x2545F491 + std::hash<std::string>{}(GetParam().name));
  int failures = 0;
  // Failures here are not fatal, so the cap of ten keeps a broken operation from flooding the log.
  for (int i = 0; i < kPairs && failures < 10; ++i) {
    const auto [a, b] = operands.Next();
    const long double expected = GetParam().hardware(a, b);
    const auto got = static_cast<long double>(GetParam().soft(SoftExtended(a), SoftExtended(b)));
    if (!same(got, expected)) {
      ADD_FAILURE() << show(a) << " " << GetParam().name << " " << show(b) << ": " << show(got)
                    << ", the FPU gives " << show(expected);
      ++failures;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, SoftExtendedOperationTest,
    testing::Values(OperationCase{"Add", [](long double a, long double b) { return a + b; },
                                  [](SoftExtended a, SoftExtended b) { return a + b; }},
                    OperationCase{"Subtract", [](long double a, long double b) { return a - b; },
                                  [](SoftExtended a, SoftExtended b) { return a - b; }},
                    OperationCase{"Multiply", [](long double a, long double b) { return a * b; },
                                  [](SoftExtended a, SoftExtended b) { return a * b; }},
                    OperationCase{"Divide", [](long double a, long double b) { return a / b; },
                                  [](SoftExtended a, SoftExtended b) { return a / b; }}),
    CaseName());

// Comparisons, the conversions to and from long double and double, and truncation, on the same
// operands.
TEST(SoftExtendedTest, ComparesConvertsAndTruncatesAsTheFpu) {
  if (!ZARVENTO_X87_LONG_DOUBLE) GTEST_SKIP() << "long double is not the x87 format here";
  Operands operands(0x9E3779B9);
  int failures = 0;
  for (int i = 0; i < kPairs && failures < 10; ++i) {
    const auto [a, b] = operands.Next();
    const SoftExtended x(a);
    const SoftExtended y(b);
    // Each operator is checked by itself because NaN breaks the usual complements: x < y and x >=
    // y are both false, and only != is true.
    const bool orderAgrees = (x < y) == (a < b) && (x == y) == (a == b) && (x > y) == (a > b) &&
                             (x <= y) == (a <= b) && (x >= y) == (a >= b) && (x != y) == (a != b);
    if (!orderAgrees || !same(static_cast<long double>(x), a) ||
        !same(static_cast<double>(x), static_cast<double>(a))) {
      ADD_FAILURE() << show(a) << " and " << show(b);
      ++failures;
    }
    // Trunc's rule, with the FPU's own truncation where the value fits.
    const std::int64_t expected = a > -9223372036854775809.0L && a < 9223372036854775808.0L
                                      ? static_cast<std::int64_t>(a)
                                      : std::numeric_limits<std::int64_t>::min();
    // The bounds keep the reference cast defined, since converting an out-of-range value is
    // undefined behaviour. 2^63 - 0.5 passes and gives 2^63 - 1, while 2^63, the infinities and
    // NaN, which fails both comparisons, expect the lowest int64.
    if (Trunc(x) != expected) {
      ADD_FAILURE() << "Trunc(" << show(a) << ") gave " << Trunc(x);
      ++failures;
    }
  }
}

TEST(SoftExtendedTest, Int64ConvertsExactly) {
  if (!ZARVENTO_X87_LONG_DOUBLE) GTEST_SKIP() << "long double is not the x87 format here";
  std::mt19937_64 random(0x85EBCA6B);
  for (int i = 0; i < kPairs; ++i) {
    // Shifting by 0 to 63 spreads the values over all bit lengths; unshifted 64-bit draws would
    // nearly always be huge.
    const auto value = static_cast<std::int64_t>(random() >> (random() % 64));
    const std::int64_t signedValue = i % 2 != 0 ? value : -value;
    // No rounding is involved, as an int64 magnitude is at most 2^63 and fits the significand. The
    // first mismatch ends the test.
    ASSERT_TRUE(same(static_cast<long double>(SoftExtended(signedValue)),
                     static_cast<long double>(signedValue)))
        << signedValue;
  }
  // Random draws would practically never hit the two limits.
  for (const std::int64_t edge : {std::numeric_limits<std::int64_t>::min(),
                                  std::numeric_limits<std::int64_t>::max(), std::int64_t{0}}) {
    EXPECT_TRUE(same(static_cast<long double>(SoftExtended(edge)), static_cast<long double>(edge)))
        << edge;
  }
}

}  // namespace
