// SPDX-License-Identifier: GPL-3.0-or-later
#include "vector/VectorOperations.h"

#include <cstdlib>

namespace {

Combination combine(const TVettore& a, const TVettore& b, bool difference) {
  const auto [ax, ay] = a.UntruncatedComponents();
  const auto [bx, by] = b.UntruncatedComponents();
  Combination c;
  c.a = {Trunc(ax), Trunc(ay)};
  c.b = {Trunc(bx), Trunc(by)};
  const Extended sx = difference ? ax - bx : ax + bx;
  const Extended sy = difference ? ay - by : ay + by;
  c.result.SetIntensita(Low32(Trunc(Sqrt(sx * sx + sy * sy))));
  // ArcTan2 gives at most 180 degrees either way, so SetAngolo's single 360 is enough: -45.5 is
  // truncated to -45 and stored as 315.
  c.result.SetAngolo(Low32(Trunc(ArcTan2(sy, sx) * RadToDegFactor)));
  // Must follow both setters, since Componenti works from the truncated fields.
  c.resultComponents = c.result.Componenti();
  return c;
}

}  // namespace

Combination VectorSum(const TVettore& a, const TVettore& b) {
  return combine(a, b, false);
}

Combination VectorDifference(const TVettore& a, const TVettore& b) {
  return combine(a, b, true);
}

Extended ScalarProduct(const TVettore& a, const TVettore& b) {
  // Both formed exactly in 64 bits: |a||b| <= 2^62, |angle a - angle b| < 2^33.
  const std::int64_t p =
      std::llabs(std::int64_t{a.GetIntensita()}) * std::llabs(std::int64_t{b.GetIntensita()});
  // Widened before subtracting, so the difference cannot overflow. Cosine is even, so dropping the
  // sign changes nothing: angles 10 and 350 give 340 either way round.
  const std::int64_t d = std::llabs(std::int64_t{a.GetAngolo()} - b.GetAngolo());
  return static_cast<Extended>(p) * Cos(DegToRad(d));
}

TVettore ConstantProduct(const TVettore& v, double k) {
  TVettore r;
  // The sign of k goes into the magnitude, not the angle: 7 times -0.5 is -3.5, stored as -3.
  r.SetIntensita(Low32(Trunc(v.GetIntensita() * static_cast<Extended>(k))));
  r.SetAngolo(v.GetAngolo());
  return r;
}
