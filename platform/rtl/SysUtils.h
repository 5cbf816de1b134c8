// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/Math.h"

// Text to a 32-bit integer. Accepted: leading spaces, an optional "+" or "-", then either
// decimal digits whose value lies in -2147483648..2147483647, or hexadecimal digits after a
// "$", "x", "X", "0x" or "0X" prefix. Hexadecimal digits give a 32-bit pattern (0..FFFFFFFF,
// so $FFFFFFFF is -1 and $80000000 is -2147483648), which a "-" negates in two's complement.
// Nothing may follow the digits. Anything else throws EConvertError with the message
// "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);
// The same conversion without the exception: false, and `value` untouched, when StrToInt would
// throw.
bool TryStrToInt(std::string_view text, std::int32_t& value);

// Plain decimal: a leading "-" for negative values, no grouping, no padding.
std::string IntToStr(std::int64_t value);

// Fixed notation of the scalar product: the magnitude is expanded to 18 significant digits
// (17 decimals below 10), cut after `decimals` digits with the first dropped digit rounding
// half up, prefixed with "-" when the sign is negative (even if every digit is 0), and padded
// on the left with spaces to `width`; a longer text is never cut.
std::string FormatFixed(Extended value, int width = 10, int decimals = 2);
