#pragma once

#include <cstdint>
#include <limits>

// Reals of the program: the x87 80-bit extended format, 64 bits of mantissa. Products such as
// 80 x cos 60 deg truncate differently in plain double precision, so nothing less will do.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits >= 64,
              "Extended must carry at least a 64-bit mantissa");

// The extended value nearest to pi, and the one nearest to 180/pi.
inline constexpr Extended Pi = 3.14159265358979323846264338327950288L;
inline constexpr Extended RadToDegFactor = 57.2957795130823208767981548141051703L;

// Degrees to radians as degrees x pi / 180, the multiplication first.
Extended DegToRad(std::int64_t degrees);

Extended Sin(Extended x);
Extended Cos(Extended x);
// Two-argument arctangent, the quadrant from the signs of both arguments (signed zeros
// included), result in -pi..pi.
Extended ArcTan2(Extended y, Extended x);
Extended Sqrt(Extended x);

// Truncation toward zero into a 64-bit integer. A value whose truncation does not fit
// (|x| >= 2^63 once truncated), an infinity or a NaN gives INT64_MIN: the "integer indefinite"
// that the x87 FPU itself stores for such operands. Every input thus has one defined result.
std::int64_t Trunc(Extended x);

// The low 32 bits of a 64-bit value, read as a two's-complement 32-bit integer.
constexpr std::int32_t Low32(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}
