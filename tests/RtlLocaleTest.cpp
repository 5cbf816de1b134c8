// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers the run-time library writes do not depend on the locale: under a decimal-comma
// locale they are the same as under "C".
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <tuple>

#include "platform/rtl/SysUtils.h"
#include "tests/DecimalCommaLocale.h"

namespace {

struct NumberCase {
  const char* name;
  Extended value;
  const char* fixed;  // FormatFixed(value)
};

const NumberCase kNumbers[] = {
    {"One", 1.0L, "      1.00"},
    {"Zero", 0.0L, "      0.00"},
    {"NegativeZero", -0.0L, "     -0.00"},
    {"HalfUp", 0.125L, "      0.13"},
    {"BelowTen", 9.5L, "      9.50"},
    {"CarryToTen", 9.999L, "     10.00"},
    {"DefaultScalarProduct", 7354.0327L, "   7354.03"},
    {"Large", -4611686018427387904.0L, "-4611686018427387900.00"},
};

class DecimalCommaLocaleTest : public testing::TestWithParam<std::tuple<const char*, NumberCase>> {
};

TEST_P(DecimalCommaLocaleTest, WritesAPointAndTheSameDigits) {
  const auto& [locale, number] = GetParam();
  ScopedLocale scoped(locale);
  ASSERT_TRUE(scoped.Active()) << locale << " is not installed; scripts/test generates it";
  // The locale really is in force: the C library would write a comma.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(FormatFixed(number.value), number.fixed);
  EXPECT_EQ(IntToStr(-1234567890123LL), "-1234567890123");
  EXPECT_EQ(StrToInt(" -1234567"), -1234567);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecimalCommaLocaleTest,
                         testing::Combine(testing::ValuesIn(kDecimalCommaLocales),
                                          testing::ValuesIn(kNumbers)),
                         LocaleCaseName());

}  // namespace
