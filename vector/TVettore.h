// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <utility>

#include "platform/rtl/Math.h"

// Cartesian components of a vector, y positive upwards.
struct TComponenti {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const TComponenti&, const TComponenti&) = default;
};

// One plane vector in polar form: a whole-number magnitude, used directly as a length in plot
// pixels, and a direction in whole degrees counter-clockwise from the positive x axis.
// A new vector has all four fields 0.
class TVettore {
 public:
  std::int32_t GetIntensita() const { return Intensita; }
  std::int32_t GetAngolo() const { return Angolo; }

  // Stored unchanged: zero and negative magnitudes are accepted.
  void SetIntensita(std::int32_t value) { Intensita = value; }

  // A negative angle gets 360 added once; nothing else is reduced, so 400 stays 400 and -400
  // becomes -40.
  void SetAngolo(std::int32_t value);

  // Computes trunc(cos t x Intensita) and trunc(sin t x Intensita) for t = Angolo x pi / 180 in
  // extended precision, keeps the low 32 bits of each in X and Y, and returns them.
  TComponenti Componenti();

  // cos t x Intensita and sin t x Intensita for t = Angolo x pi / 180, in extended precision and
  // not yet truncated: what Componenti truncates, for callers that need the exact values.
  std::pair<Extended, Extended> UntruncatedComponents() const;

 private:
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Intensita = 0;
  std::int32_t Angolo = 0;
};
