// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The system colours ($00BBGGRR) of the light look that every backend keeps, whatever the
// desktop's theme: by a system colour's index (clBtnFace is 15). The desktop's palette is made
// from the same values.
std::uint32_t LightSystemColor(int index);

// The indices the look names.
inline constexpr int kSystemWindow = 5;           // an edit's background
inline constexpr int kSystemWindowText = 8;       // text
inline constexpr int kSystemInactiveBorder = 11;  // a frame's line
inline constexpr int kSystemButtonFace = 15;      // a window's and a button's face
