#include "vector/TVettore.h"

#include "platform/rtl/Math.h"

void TVettore::SetAngolo(std::int32_t value) {
  // value + 360 cannot overflow: value is negative here.
  Angolo = value < 0 ? value + 360 : value;
}

TComponenti TVettore::Componenti() {
  const Extended t = DegToRad(Angolo);
  X = Low32(Trunc(Cos(t) * Intensita));
  Y = Low32(Trunc(Sin(t) * Intensita));
  return {X, Y};
}
