#include "platform/rtl/Math.h"

#include <cmath>

Extended DegToRad(std::int64_t degrees) {
  return static_cast<Extended>(degrees) * Pi / 180;
}

Extended Sin(Extended x) {
  return std::sin(x);
}
Extended Cos(Extended x) {
  return std::cos(x);
}
Extended ArcTan2(Extended y, Extended x) {
  return std::atan2(y, x);
}
Extended Sqrt(Extended x) {
  return std::sqrt(x);
}

std::int64_t Trunc(Extended x) {
  // Every x strictly between -2^63 - 1 and 2^63 truncates into the int64 range; both bounds are
  // exact in a 64-bit mantissa. NaN fails both comparisons.
  constexpr Extended upper = 9223372036854775808.0L;   // 2^63
  constexpr Extended lower = -9223372036854775809.0L;  // -2^63 - 1
  if (x > lower && x < upper) {
    return static_cast<std::int64_t>(x);
  }
  return std::numeric_limits<std::int64_t>::min();
}
