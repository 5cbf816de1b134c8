// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "platform/rtl/Math.h"
#include "vector/TVettore.h"

// The arithmetic on two vectors, in extended precision with truncation toward zero; the window
// shows what these give (its SommaVettoriale, DifferenzaVettoriale, ProdottoScalare and
// ProdottoConst call them).

// Components truncated toward zero and kept whole, in 64 bits.
struct WholeComponents {
  std::int64_t x = 0;
  std::int64_t y = 0;
  friend bool operator==(const WholeComponents&, const WholeComponents&) = default;
};

// A sum or a difference with what it was formed from.
struct Combination {
  WholeComponents a;  // a's exact components, truncated whole
  WholeComponents b;  // b's likewise
  // The exact sum (or difference) of the components, its magnitude and angle truncated into a
  // new vector, whose components are then taken from those truncated fields: they can differ by
  // one or more from the truncated sum of the components.
  TVettore result;
  TComponenti resultComponents;
};

// a + b and a - b.
Combination VectorSum(const TVettore& a, const TVettore& b);
Combination VectorDifference(const TVettore& a, const TVettore& b);

// |a| |b| cos(angle a - angle b), the two integers formed exactly in 64 bits.
Extended ScalarProduct(const TVettore& a, const TVettore& b);

// k times v: the magnitude times k truncated to its low 32 bits, the angle kept (through
// SetAngolo's correction).
TVettore ConstantProduct(const TVettore& v, double k);
