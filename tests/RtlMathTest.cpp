// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rtl/Math.h"

#include <gtest/gtest.h>

#include "tests/AsLongDouble.h"
#include "tests/CaseName.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#endif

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
        // -2^63 itself is in range and happens to equal the indefinite value; -2^63 + 1 is
        // plainly in.
        TruncCase{"LowestInRange", -9223372036854775808.0L, kIndefinite},
        TruncCase{"OneAboveLowest", -9223372036854775807.0L, -9223372036854775807},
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

struct RoundCase {
  const char* name;
  Extended value;
  Extended expected;
};

class RoundTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundTest, NearestWholeHalvesAwayFromZero) {
  const Extended rounded = Round(GetParam().value);
  if (IsNan(GetParam().expected)) {
    EXPECT_TRUE(IsNan(rounded));
  } else {
    EXPECT_EQ(rounded, GetParam().expected);
    EXPECT_EQ(SignBit(rounded), SignBit(GetParam().expected));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTest,
    testing::Values(RoundCase{"Half", 2.5L, 3}, RoundCase{"MinusHalf", -2.5L, -3},
                    RoundCase{"BelowHalf", 0x9.fffffffffffffffp-2L, 2},
                    RoundCase{"LargestBelowOneHalf", 0xf.fffffffffffffffp-5L, 0},
                    RoundCase{"SmallNegativeKeepsSign", -0.3L, -0.0L},
                    RoundCase{"NegativeZero", -0.0L, -0.0L},
                    // Half a unit below 2^63 is the last value with a fraction.
                    RoundCase{"HalfBelowTwoToThe63", 9223372036854775807.5L,
                              9223372036854775808.0L},
                    RoundCase{"Huge", -1e30L, -1e30L},
                    RoundCase{"Infinity", std::numeric_limits<Extended>::infinity(),
                              std::numeric_limits<Extended>::infinity()},
                    RoundCase{"NaN", std::numeric_limits<Extended>::quiet_NaN(),
                              std::numeric_limits<Extended>::quiet_NaN()}),
    CaseName());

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
  std::snprintf(text, sizeof text, "%.20Lg", AsLongDouble(value));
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

// What the correctly rounded functions give where the answer is known exactly, or is the
// knife edge that made them necessary. The full comparison with MPFR is CorrectRoundingTest.
struct ExactCase {
  const char* name;
  Extended (*function)(Extended);
  Extended argument;
  Extended expected;
};

class CorrectlyRoundedTest : public testing::TestWithParam<ExactCase> {};

TEST_P(CorrectlyRoundedTest, GivesTheExactBits) {
  const Extended result = GetParam().function(GetParam().argument);
  if (IsNan(GetParam().expected)) {
    EXPECT_TRUE(IsNan(result));
  } else {
    EXPECT_EQ(result, GetParam().expected);
    EXPECT_EQ(SignBit(result), SignBit(GetParam().expected));
  }
}

constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kSmallest = std::numeric_limits<Extended>::denorm_min();

INSTANTIATE_TEST_SUITE_P(
    Cases, CorrectlyRoundedTest,
    testing::Values(
        ExactCase{"SinZero", Sin, 0.0L, 0.0L}, ExactCase{"SinMinusZero", Sin, -0.0L, -0.0L},
        ExactCase{"SinSmallestSubnormal", Sin, kSmallest, kSmallest},
        ExactCase{"SinInfinity", Sin, kInfinity, kNaN}, ExactCase{"SinNaN", Sin, kNaN, kNaN},
        ExactCase{"CosMinusZero", Cos, -0.0L, 1.0L},
        ExactCase{"CosInfinity", Cos, -kInfinity, kNaN},
        // cos of pi's extended value: -1 + 2^-130 or so, far below half a unit of -1.
        ExactCase{"CosPi", Cos, Pi, -1.0L},
        // sin(pi's extended value) = pi - Pi, about -5.0165e-20: the digits of pi beyond the
        // format, 0x-e.ce675d1fc8f8cbb6p-68 correctly rounded.
        ExactCase{"SinPi", Sin, Pi, -0xe.ce675d1fc8f8cbbp-68L},
        ExactCase{"SqrtFour", Sqrt, 4.0L, 2.0L}, ExactCase{"SqrtMinusZero", Sqrt, -0.0L, -0.0L},
        ExactCase{"SqrtNegative", Sqrt, -1.0L, kNaN},
        ExactCase{"SqrtInfinity", Sqrt, kInfinity, kInfinity},
        ExactCase{"SqrtSubnormal", Sqrt, 2 * kSmallest, 0x1p-8222L},
        ExactCase{"SqrtLargest", Sqrt, std::numeric_limits<Extended>::max(),
                  0xf.fffffffffffffffp+8188L}),
    CaseName());

struct ArcTan2Case {
  const char* name;
  Extended y;
  Extended x;
  Extended expected;
};

class ArcTan2Test : public testing::TestWithParam<ArcTan2Case> {};

TEST_P(ArcTan2Test, QuadrantFromBothSigns) {
  const Extended result = ArcTan2(GetParam().y, GetParam().x);
  EXPECT_EQ(result, GetParam().expected);
  EXPECT_EQ(SignBit(result), SignBit(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArcTan2Test,
    testing::Values(ArcTan2Case{"ZeroZero", 0.0L, 0.0L, 0.0L},
                    ArcTan2Case{"MinusZeroZero", -0.0L, 0.0L, -0.0L},
                    ArcTan2Case{"ZeroMinusZero", 0.0L, -0.0L, Pi},
                    ArcTan2Case{"MinusZeroMinusZero", -0.0L, -0.0L, -Pi},
                    ArcTan2Case{"NegativeAxis", 0.0L, -5.0L, Pi},
                    ArcTan2Case{"PositiveY", 3.0L, 0.0L, Pi / 2},
                    ArcTan2Case{"BothInfinite", -kInfinity, -kInfinity, -3 * Pi / 4},
                    // 1.5 subnormal units less a trifle: 64 bits round it
                    // to the halfway point 1.5 units, which must not be
                    // rounded again (to the even 2): the answer is 1.
                    ArcTan2Case{"SubnormalJustBelowHalfway", 3 * kSmallest, 2.0L, kSmallest}),
    CaseName());

// The equilateral triangle a = 400 at 90, b = 400 at 210: the difference's angle times 180/pi
// lies just above 60, and truncates to 59 only where the arctangent's last bit is wrong.
TEST(KnifeEdgeTest, EquilateralDifferenceAngleIsSixty) {
  const Extended ax = Cos(DegToRad(90)) * 400;
  const Extended ay = Sin(DegToRad(90)) * 400;
  const Extended bx = Cos(DegToRad(210)) * 400;
  const Extended by = Sin(DegToRad(210)) * 400;
  EXPECT_EQ(Trunc(ArcTan2(ay - by, ax - bx) * RadToDegFactor), 60);
}

// The start-up check of the arithmetic. Something else in the process may set the FPU's
// precision control or the rounding mode: on the FPU the check tells, with the reason; our own
// type does not depend on either, and passes.
struct FpuSettingCase {
  const char* name;
  void (*set)();
  const char* reason;  // part of the check's answer on the FPU
};

#if defined(__x86_64__) || defined(__i386__)
void setPrecisionControl(fpu_control_t precision) {
  fpu_control_t word = 0;
  _FPU_GETCW(word);
  word = static_cast<fpu_control_t>((word & ~unsigned{_FPU_EXTENDED}) | precision);
  _FPU_SETCW(word);
}
#endif

class ExtendedCheckTest : public testing::TestWithParam<FpuSettingCase> {
 protected:
  void SetUp() override { std::fegetenv(&m_saved); }
  void TearDown() override { std::fesetenv(&m_saved); }

 private:
  std::fenv_t m_saved{};
};

TEST_P(ExtendedCheckTest, TellsWhenTheFpuIsSetOtherwise) {
  ASSERT_EQ(ExtendedArithmeticFault(), nullptr) << ExtendedArithmeticFault();
  GetParam().set();
  const char* fault = ExtendedArithmeticFault();
  std::fesetenv(FE_DFL_ENV);
  if (!ZARVENTO_HARDWARE_EXTENDED) {
    EXPECT_EQ(fault, nullptr) << fault;
    return;
  }
  ASSERT_NE(fault, nullptr);
  EXPECT_NE(std::strstr(fault, GetParam().reason), nullptr) << fault;
}

const FpuSettingCase kFpuSettings[] = {
#if defined(__x86_64__) || defined(__i386__)
    {"DoublePrecision", [] { setPrecisionControl(_FPU_DOUBLE); }, "fewer than 64 significant bits"},
    {"SinglePrecision", [] { setPrecisionControl(_FPU_SINGLE); }, "fewer than 64 significant bits"},
#endif
    {"TowardZero", [] { std::fesetround(FE_TOWARDZERO); }, "not rounding to nearest"},
    {"Upward", [] { std::fesetround(FE_UPWARD); }, "1 + 2^-64"},
};

INSTANTIATE_TEST_SUITE_P(Settings, ExtendedCheckTest, testing::ValuesIn(kFpuSettings), CaseName());

}  // namespace
