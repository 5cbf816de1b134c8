#include "platform/rtl/Math.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

Extended DegToRad(std::int64_t degrees) {
  return static_cast<Extended>(degrees) * Pi / 180;
}

namespace {

// The update cycle takes the sine and cosine of the same few arguments many times over (each
// vector's direction, its barbs' directions, the same again on the next keystroke), and the
// extended-precision argument reduction costs far more than looking a value up. So each
// function keeps its latest results in a small table keyed by the argument's exact bits: a
// repeat gets the very value computed before, and a -0 is never taken for a +0.
class Memo {
 public:
  template <typename Compute>
  Extended Get(Extended x, Compute compute) {
    const Key key = keyOf(x);
    Slot& slot = m_slots[(key.mantissa ^ (key.mantissa >> 29) ^ key.exponent) % kSlots];
    if (!slot.used || slot.key.mantissa != key.mantissa || slot.key.exponent != key.exponent) {
      slot = {key, compute(x), true};
    }
    return slot.value;
  }

 private:
  static constexpr std::size_t kSlots = 61;
  // The 80-bit format's 64-bit mantissa and its sign-and-exponent word; the bytes that pad a
  // long double to its size in memory are not part of the value and are left out.
  struct Key {
    std::uint64_t mantissa;
    std::uint16_t exponent;
  };
  struct Slot {
    Key key;
    Extended value;
    bool used;
  };
  static Key keyOf(Extended x) {
    static_assert(std::numeric_limits<Extended>::digits == 64 && sizeof(Extended) >= 10);
    Key key{};
    std::memcpy(&key.mantissa, &x, sizeof key.mantissa);
    std::memcpy(&key.exponent, reinterpret_cast<const unsigned char*>(&x) + 8, sizeof key.exponent);
    return key;
  }

  std::array<Slot, kSlots> m_slots{};
};

thread_local Memo g_sines;
thread_local Memo g_cosines;

}  // namespace

Extended Sin(Extended x) {
  return g_sines.Get(x, [](Extended v) { return std::sin(v); });
}
Extended Cos(Extended x) {
  return g_cosines.Get(x, [](Extended v) { return std::cos(v); });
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
