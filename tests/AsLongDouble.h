// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/rtl/Math.h"

// An Extended as a long double, for printing and for references that read long doubles: the
// same value where long double is the x87 format, whichever type Extended is.
inline long double AsLongDouble(Extended x) {
#if ZARVENTO_HARDWARE_EXTENDED
  return x;
#else
  return static_cast<long double>(x);
#endif
}
