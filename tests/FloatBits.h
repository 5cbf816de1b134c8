// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include "platform/rtl/Math.h"  // ZARVENTO_X87_LONG_DOUBLE

// The same value, a zero's sign included; any NaN matches any NaN.
template <typename Float>
bool same(Float a, Float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

// A value in hexadecimal floating notation, every bit of it readable in a test's message.
inline std::string show(long double x) {
  std::ostringstream text;
  text << std::hexfloat << x;
  return text.str();
}
