#include "platform/rtl/Math.h"

#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();

struct TruncCase {
  const char* name;
  Extended value;
  std::int64_t expected;
};

class TruncTest : public testing::TestWithParam<TruncCase> {};

TEST_P(TruncTest, TowardZeroOrIndefinite) {
  EXPECT_EQ(Trunc(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TruncTest,
    testing::Values(
        TruncCase{"PositiveFraction", 27.95L, 27}, TruncCase{"NegativeFraction", -27.95L, -27},
        TruncCase{"JustBelowOne", 0.999999L, 0}, TruncCase{"JustAboveMinusOne", -0.999999L, 0},
        TruncCase{"NegativeZero", -0.0L, 0},
        TruncCase{"LargestInRange", 9223372036854775807.0L, 9223372036854775807},
        TruncCase{"LowestInRange", -9223372036854775808.0L, kIndefinite},
        // 2^63 - 1/2 and -(2^63 - 1/2) are exact in a 64-bit mantissa and truncate into range.
        TruncCase{"HalfBelowTwoToThe63", 9223372036854775807.5L, 9223372036854775807},
        TruncCase{"HalfAboveLowest", -9223372036854775807.5L, -9223372036854775807},
        TruncCase{"TwoToThe63", 9223372036854775808.0L, kIndefinite},
        TruncCase{"BelowRange", -9223372036854775809.0L, kIndefinite},
        TruncCase{"Huge", 1e30L, kIndefinite}, TruncCase{"HugeNegative", -1e30L, kIndefinite},
        TruncCase{"Infinity", std::numeric_limits<Extended>::infinity(), kIndefinite},
        TruncCase{"MinusInfinity", -std::numeric_limits<Extended>::infinity(), kIndefinite},
        TruncCase{"NaN", std::numeric_limits<Extended>::quiet_NaN(), kIndefinite}),
    CaseName());

TEST(TruncTest, LowestInRangeIsExactlyIndefiniteValue) {
  // -2^63 itself is in range and happens to equal the indefinite value; -2^63 + 1 is plainly in.
  EXPECT_EQ(Trunc(-9223372036854775807.0L), -9223372036854775807);
  EXPECT_EQ(Trunc(-9223372036854775808.0L), kIndefinite);
}

struct Low32Case {
  const char* name;
  std::int64_t value;
  std::int32_t expected;
};

class Low32Test : public testing::TestWithParam<Low32Case> {};

TEST_P(Low32Test, KeepsTwosComplementLowBits) {
  EXPECT_EQ(Low32(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Low32Test,
    testing::Values(Low32Case{"Small", 42, 42}, Low32Case{"NegativeSmall", -42, -42},
                    Low32Case{"Int32MaxPlusOne", 2147483648LL, -2147483647 - 1},
                    Low32Case{"TwoToThe32", 4294967296LL, 0},
                    Low32Case{"TwoToThe32PlusFive", 4294967301LL, 5},
                    Low32Case{"BelowInt32Min", -2147483649LL, 2147483647},
                    Low32Case{"Indefinite", kIndefinite, 0},
                    Low32Case{"Int64Max", 9223372036854775807LL, -1}),
    CaseName());

std::string digits(Extended value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.20Lg", value);
  return text;
}

TEST(ExtendedConstantsTest, NearestExtendedValues) {
  EXPECT_EQ(digits(Pi), "3.1415926535897932385");
  EXPECT_EQ(digits(RadToDegFactor), "57.295779513082320877");
  // Bit for bit. In hexadecimal pi's 64-bit mantissa is C90FDAA22168C234, followed by C4C6628B:
  // more than half a unit, so the nearest value ends in ...C235. That of 180/pi is
  // E52EE0D31E0FBDC3, followed by 0A97537F: less than half, so it stays.
  EXPECT_EQ(Pi, 0xc.90fdaa22168c235p-2L);
  EXPECT_EQ(RadToDegFactor, 0xe.52ee0d31e0fbdc3p+2L);
}

TEST(DegToRadTest, MultipliesBeforeDividing) {
  EXPECT_EQ(DegToRad(60), 60 * Pi / 180);
  EXPECT_EQ(DegToRad(180), Pi);
  // cos of the computed 60 deg falls just short of one half: pi's extended value is above pi.
  EXPECT_LT(Cos(DegToRad(60)), 0.5L);
  EXPECT_LT(Cos(DegToRad(90)), 0.0L);
}

// The functions remember recent results; whatever they remember, every answer must carry the
// exact bits (the sign of a zero included) that the library computes for that argument, for
// more distinct arguments than they keep, asked again in another order.
TEST(TrigonometryTest, RepeatedArgumentsGiveTheLibrarysExactBits) {
  std::vector<Extended> arguments = {0.0L,
                                     -0.0L,
                                     1e-4000L,
                                     -1e-4000L,
                                     1e4000L,
                                     std::numeric_limits<Extended>::infinity(),
                                     std::numeric_limits<Extended>::quiet_NaN()};
  for (std::int64_t degrees = -800; degrees <= 800; degrees += 7)
    arguments.push_back(DegToRad(degrees));
  arguments.push_back(DegToRad(std::int64_t{1} << 40));
  auto sameBits = [](Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; };
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      const Extended x = arguments[round == 1 ? arguments.size() - 1 - i : i];
      ASSERT_TRUE(sameBits(Sin(x), std::sin(x))) << "sin " << static_cast<double>(x);
      ASSERT_TRUE(sameBits(Cos(x), std::cos(x))) << "cos " << static_cast<double>(x);
      ASSERT_TRUE(sameBits(Sin(x), std::sin(x))) << "sin again " << static_cast<double>(x);
    }
  }
  EXPECT_TRUE(std::signbit(Sin(-0.0L)));
  EXPECT_FALSE(std::signbit(Sin(0.0L)));
}

}  // namespace
