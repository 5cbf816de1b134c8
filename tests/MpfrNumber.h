// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mpfr.h>

// One MPFR number of the given precision, cleared at the end of its scope.
class MpfrNumber {
 public:
  explicit MpfrNumber(mpfr_prec_t precision) { mpfr_init2(m_value, precision); }
  ~MpfrNumber() { mpfr_clear(m_value); }
  MpfrNumber(const MpfrNumber&) = delete;
  MpfrNumber& operator=(const MpfrNumber&) = delete;
  mpfr_ptr get() { return m_value; }

 private:
  mpfr_t m_value;
};
