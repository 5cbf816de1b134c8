// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "tests/CaseName.h"

namespace {

// A text that StrToInt accepts, with the signed 32-bit value it has to give.
struct ValidInteger {
  const char* name;
  const char* text;
  std::int32_t value;
};

class StrToIntValidTest : public testing::TestWithParam<ValidInteger> {};

TEST_P(StrToIntValidTest, Converts) {
  EXPECT_EQ(StrToInt(GetParam().text), GetParam().value);
}

// Blanks may come before the sign, and the sign before the prefix or the digits. Leading zeros do
// not count towards the width in either base. A hexadecimal number may fill all 32 bits, so
// $80000000 is accepted as the lowest value, although decimal 2147483648 is refused. With a sign,
// $FFFFFFFF is first read as -1 and then negated to 1. The lowest value is written as -2147483647
// - 1 because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToIntValidTest,
    testing::Values(ValidInteger{"Plain", "120", 120}, ValidInteger{"Zero", "0", 0},
                    ValidInteger{"LeadingBlank", " 12", 12},
                    ValidInteger{"ManyLeadingBlanks", "    7", 7}, ValidInteger{"Plus", "+5", 5},
                    ValidInteger{"Minus", "-30", -30}, ValidInteger{"MinusZero", "-0", 0},
                    ValidInteger{"LeadingZeros", "007", 7},
                    ValidInteger{"BlankBeforeSign", "  -4", -4},
                    ValidInteger{"Int32Max", "2147483647", 2147483647},
                    ValidInteger{"Int32Min", "-2147483648", -2147483647 - 1},
                    ValidInteger{"LongLeadingZeros", "000000000000000000000000042", 42},
                    ValidInteger{"DollarHex", "$1E", 30}, ValidInteger{"DollarHexLower", "$1e", 30},
                    ValidInteger{"XHex", "x1F", 31}, ValidInteger{"UpperXHex", "X10", 16},
                    ValidInteger{"ZeroXHex", "0x10", 16},
                    ValidInteger{"ZeroUpperXHex", "0XfF", 255},
                    ValidInteger{"BlankBeforeHex", " $A", 10},
                    // Hexadecimal digits give a 32-bit pattern; a sign negates that pattern.
                    ValidInteger{"HexInt32Max", "$7FFFFFFF", 2147483647},
                    ValidInteger{"HexHighBitIsNegative", "$80000000", -2147483647 - 1},
                    ValidInteger{"HexAllOnesIsMinusOne", "$FFFFFFFF", -1},
                    ValidInteger{"MinusHex", "-$10", -16}, ValidInteger{"PlusHex", "+0x10", 16},
                    ValidInteger{"MinusHexAllOnes", "-$FFFFFFFF", 1},
                    ValidInteger{"HexLeadingZeros", "$000000000001", 1}),
    CaseName());

// No expected message is stored, since it follows from the text alone.
struct InvalidInteger {
  const char* name;
  const char* text;
};

class StrToIntInvalidTest : public testing::TestWithParam<InvalidInteger> {};

TEST_P(StrToIntInvalidTest, RaisesConvertErrorNamingTheWholeText) {
  // A std::string, so that the expected message can be put together with +.
  const std::string text = GetParam().text;
  try {
    StrToInt(text);
    // Reached only when StrToInt returns without raising. An exception of another type is not
    // caught here, and GoogleTest reports it as a failure of its own.
    FAIL() << "accepted '" << text << "'";
  } catch (const EConvertError& e) {
    // The text is quoted as it was given, blanks included: "12 " is reported as '12 ' and not as
    // '12'.
    EXPECT_EQ(e.Message(), "'" + text + "' is not a valid integer value");
  }
}

// Blanks are allowed only in front: one at the end, between digits or after the sign is refused,
// and a tab does not count as a blank. A sign or a prefix needs at least one digit after it, and
// only one prefix may be used. The range cases lie one step beyond each limit, and $100000000 has
// one digit more than 32 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToIntInvalidTest,
    testing::Values(InvalidInteger{"Empty", ""}, InvalidInteger{"Blanks", "   "},
                    InvalidInteger{"MinusAlone", "-"}, InvalidInteger{"PlusAlone", "+"},
                    InvalidInteger{"TrailingBlank", "12 "}, InvalidInteger{"Letters", "abc"},
                    InvalidInteger{"InnerBlank", "1 2"}, InvalidInteger{"TwoSigns", "--1"},
                    InvalidInteger{"BlankAfterSign", "- 1"}, InvalidInteger{"Decimal", "1.5"},
                    InvalidInteger{"Tab", "\t1"}, InvalidInteger{"Int32MaxPlusOne", "2147483648"},
                    InvalidInteger{"Int32MinMinusOne", "-2147483649"},
                    InvalidInteger{"Huge", "99999999999999999999999999"},
                    InvalidInteger{"DollarAlone", "$"}, InvalidInteger{"ZeroXAlone", "0x"},
                    InvalidInteger{"HexTooWide", "$100000000"},
                    InvalidInteger{"HexBadDigit", "$1G"}, InvalidInteger{"HexThenBlank", "$1 "},
                    InvalidInteger{"DoublePrefix", "$0x1"}, InvalidInteger{"Markup", "<b>1</b>"},
                    InvalidInteger{"NonAscii", "Intensit\xC3\xA0"}),
    CaseName());

// Texts that a C string would cut short: the message still quotes every character.
TEST(StrToIntTest, MessageQuotesTextsWithNulWhole) {
  using namespace std::string_literals;
  // The s suffix makes strings that know their length, where a plain literal would end at its
  // first NUL. The first text is split in two because "\02" would be read as a single octal
  // escape. "12\0" shows that a NUL after a valid number is not overlooked.
  for (const std::string& text : {"1\0"
                                  "2"s,
                                  "\0"s, "12\0"s, " $1E\0\0x"s}) {
    try {
      StrToInt(text);
      FAIL() << "accepted a text with a NUL";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + text + "' is not a valid integer value");
    }
  }
}

TEST(IntToStrTest, PlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-27), "-27");
  EXPECT_EQ(IntToStr(4294967296LL), "4294967296");
  // The lowest 64-bit value has no positive counterpart in 64 bits, so a conversion that first
  // dropped the sign would overflow here. It is written as a subtraction because its digits alone
  // exceed the type.
  EXPECT_EQ(IntToStr(-9223372036854775807LL - 1), "-9223372036854775808");
}

struct FixedCase {
  const char* name;
  Extended value;
  // The whole text, including the blanks that fill the field on the left.
  const char* text;
};

class FormatFixedTest : public testing::TestWithParam<FixedCase> {};

// Ten characters is the least width, not a limit: longer numbers are written in full.
TEST_P(FormatFixedTest, WidthTenTwoDecimals) {
  EXPECT_EQ(FormatFixed(GetParam().value), GetParam().text);
}

// Two roundings follow each other, first to 18 significant digits and then to two decimals, and
// they treat halves differently. At the third decimal a half goes away from zero, so 0.125 gives
// 0.13 and -0.125 gives -0.13. At the 18th digit it goes to the even neighbour. The sign survives
// even when all the digits written are zeros, and NAN and INF are padded to the width like
// numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFixedTest,
    testing::Values(
        FixedCase{"Zero", 0.0L, "      0.00"}, FixedCase{"Whole", 42.0L, "     42.00"},
        FixedCase{"HalfUpAtThirdDecimal", 0.125L, "      0.13"},
        FixedCase{"BelowHalf", 0.124L, "      0.12"},
        FixedCase{"NegativeHalfUp", -0.125L, "     -0.13"},
        FixedCase{"TinyNegativeKeepsSign", -1e-15L, "     -0.00"},
        FixedCase{"NegativeZeroKeepsSign", -0.0L, "     -0.00"},
        FixedCase{"CarryIntoWhole", 9.995L, "     10.00"},
        FixedCase{"CarryAcrossNines", 999.999L, "   1000.00"},
        // 2.675 is not exact in binary; its 17-decimal expansion 2.67500000000000000 rounds up.
        FixedCase{"SeventeenDecimalsFirst", 2.675L, "      2.68"},
        FixedCase{"ExactlyWidth", 1234567.5L, "1234567.50"},
        FixedCase{"LongerThanWidth", 12345678.0L, "12345678.00"},
        // 18 significant digits: the 19th digit and beyond read as zeros.
        FixedCase{"EighteenDigits", 4611686018427387904.0L, "4611686018427387900.00"},
        // Exactly halfway at the 18th digit: to the even neighbour, down here and up next.
        FixedCase{"EighteenDigitsTieToEvenDown", 1000000000000000005.0L, "1000000000000000000.00"},
        FixedCase{"EighteenDigitsTieToEvenUp", 1000000000000000015.0L, "1000000000000000020.00"},
        FixedCase{"LargestScalar", -4611686018427387904.0L, "-4611686018427387900.00"},
        FixedCase{"NaN", std::numeric_limits<Extended>::quiet_NaN(), "       NAN"},
        FixedCase{"Infinity", std::numeric_limits<Extended>::infinity(), "       INF"}),
    CaseName());

}  // namespace
