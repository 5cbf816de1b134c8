// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>

// A rectangle of pixels, right and bottom exclusive.
struct TRect {
  std::int64_t Left = 0;
  std::int64_t Top = 0;
  std::int64_t Right = 0;
  std::int64_t Bottom = 0;

  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }

  // Grows to cover `other` as well; an empty rectangle adds nothing.
  void Unite(const TRect& other) {
    if (other.IsEmpty()) return;
    if (IsEmpty()) {
      *this = other;
      return;
    }
    Left = std::min(Left, other.Left);
    Top = std::min(Top, other.Top);
    Right = std::max(Right, other.Right);
    Bottom = std::max(Bottom, other.Bottom);
  }

  friend bool operator==(const TRect&, const TRect&) = default;
};
