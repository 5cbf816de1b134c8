// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

// A colour as the platform encodes it: $00BBGGRR for a plain colour, $80000000 plus an index
// for a system colour, which stands for whatever the desktop's palette says at the moment of
// painting.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr TColor clSystemColor = 0x80000000;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;

inline constexpr bool IsSystemColor(TColor color) {
  return (color & clSystemColor) != 0;
}

// The RGB value ($00BBGGRR) a colour paints with: plain colours as they are, system colours
// through the current resolver.
std::uint32_t ColorToRGB(TColor color);

// Resolves a system colour index to $00BBGGRR. The controls layer installs one that reads the
// live desktop palette; until then a fixed table of the classic desktop colours answers.
using SystemColorResolver = std::function<std::uint32_t(int index)>;
void SetSystemColorResolver(SystemColorResolver resolver);
