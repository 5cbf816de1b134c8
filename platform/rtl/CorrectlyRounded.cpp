// SPDX-License-Identifier: GPL-3.0-or-later
// Sin, Cos, ArcTan2 and Sqrt through GNU MPFR: the exact result rounded once, to nearest with
// ties to even, into the extended format. The program's one use of MPFR.
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/rtl/Math.h"

// The intmax_t functions (mpfr_set_uj, mpfr_get_uj) are declared only on request.
#define MPFR_USE_INTMAX_T
#include <mpfr.h>

namespace {

// The extended format as MPFR sees it: a 64-bit significand in [1/2, 1) times 2^e, normal values
// for e in -16381..16384, and subnormals (which mpfr_subnormalize makes of a result) down to
// 2^-16445 = 1/2 x 2^-16444.
constexpr mpfr_prec_t kPrecision = 64;
constexpr mpfr_exp_t kMinExponent = -16444;
constexpr mpfr_exp_t kMaxExponent = 16384;

// MPFR's exponent range belongs to the thread; it is set to the format's for one computation
// and restored afterwards.
class FormatRange {
 public:
  FormatRange() : m_min(mpfr_get_emin()), m_max(mpfr_get_emax()) {
    mpfr_set_emin(kMinExponent);
    mpfr_set_emax(kMaxExponent);
  }
  ~FormatRange() {
    mpfr_set_emin(m_min);
    mpfr_set_emax(m_max);
  }
  FormatRange(const FormatRange&) = delete;
  FormatRange& operator=(const FormatRange&) = delete;

 private:
  mpfr_exp_t m_min;
  mpfr_exp_t m_max;
};

// Exact: the significand and a power of two, never the value's bytes.
void toMpfr(mpfr_ptr out, Extended x) {
  if (IsNan(x)) {
    mpfr_set_nan(out);
  } else if (IsInf(x)) {
    mpfr_set_inf(out, SignBit(x) ? -1 : 1);
  } else if (x == 0) {
    mpfr_set_zero(out, SignBit(x) ? -1 : 1);
  } else {
    const ExtendedParts parts = Decompose(x);
    mpfr_set_uj_2exp(out, parts.significand, parts.exponent, MPFR_RNDN);
    if (parts.negative) mpfr_neg(out, out, MPFR_RNDN);
  }
}

// The result of an MPFR function rounded to 64 bits within the format's range, with its
// ternary value, made subnormal where the format has it so, and taken back exactly.
Extended fromMpfr(mpfr_ptr result, int ternary) {
  ternary = mpfr_check_range(result, ternary, MPFR_RNDN);
  mpfr_subnormalize(result, ternary, MPFR_RNDN);
  if (mpfr_nan_p(result)) return std::numeric_limits<Extended>::quiet_NaN();
  const bool negative = mpfr_signbit(result) != 0;
  if (mpfr_inf_p(result)) {
    return negative ? -std::numeric_limits<Extended>::infinity()
                    : std::numeric_limits<Extended>::infinity();
  }
  if (mpfr_zero_p(result)) return negative ? -Extended{0} : Extended{0};
  // |result| = m x 2^e with m in [1/2, 1) of at most 64 bits: m x 2^64 is a whole number.
  const mpfr_exp_t exponent = mpfr_get_exp(result);
  MPFR_DECL_INIT(scaled, kPrecision);
  mpfr_abs(scaled, result, MPFR_RNDN);
  mpfr_set_exp(scaled, 64);
  const std::uintmax_t significand = mpfr_get_uj(scaled, MPFR_RNDN);
  return Compose(
      {negative, static_cast<std::uint64_t>(significand), static_cast<int>(exponent) - 64});
}

template <typename Function>
Extended unary(Function function, Extended x) {
  const FormatRange range;
  MPFR_DECL_INIT(argument, kPrecision);
  MPFR_DECL_INIT(result, kPrecision);
  toMpfr(argument, x);
  return fromMpfr(result, function(result, argument, MPFR_RNDN));
}

}  // namespace

Extended Sin(Extended x) {
  return unary(mpfr_sin, x);
}

Extended Cos(Extended x) {
  return unary(mpfr_cos, x);
}

Extended Sqrt(Extended x) {
#if ZARVENTO_HARDWARE_EXTENDED
  // The FPU's square root is itself correctly rounded to nearest (IEEE 754 asks it of every
  // square root), and ten times faster; the tests hold it to MPFR's bit for bit.
  return std::sqrt(x);
#else
  return unary(mpfr_sqrt, x);
#endif
}

Extended ArcTan2(Extended y, Extended x) {
  const FormatRange range;
  MPFR_DECL_INIT(first, kPrecision);
  MPFR_DECL_INIT(second, kPrecision);
  MPFR_DECL_INIT(result, kPrecision);
  toMpfr(first, y);
  toMpfr(second, x);
  return fromMpfr(result, mpfr_atan2(result, first, second, MPFR_RNDN));
}
