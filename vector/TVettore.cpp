// SPDX-License-Identifier: GPL-3.0-or-later
#include "vector/TVettore.h"

#include "platform/rtl/Math.h"

void TVettore::SetAngolo(std::int32_t value) {
  // value + 360 cannot overflow: value is negative here.
  Angolo = value < 0 ? value + 360 : value;
}

// Only this method refreshes X and Y: after SetIntensita or SetAngolo they keep their old values
// until it is called again.
TComponenti TVettore::Componenti() {
  const auto [x, y] = UntruncatedComponents();
  X = Low32(Trunc(x));
  Y = Low32(Trunc(y));
  return {X, Y};
}

std::pair<Extended, Extended> TVettore::UntruncatedComponents() const {
  const Extended t = DegToRad(Angolo);
  return {Cos(t) * Intensita, Sin(t) * Intensita};
}
