// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

class TControl;

// Which modifier keys were held during a key or mouse event.
struct TShiftState {
  bool Shift = false;
  bool Alt = false;
  bool Ctrl = false;
  bool Empty() const { return !Shift && !Alt && !Ctrl; }
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The pointer's shape over a control.
enum class TCursor { crDefault, crGrab, crGrabbing };

// Virtual key codes of the keys the controls report; any other key arrives as 0.
inline constexpr std::uint16_t VK_ESCAPE = 0x1B;
inline constexpr std::uint16_t VK_PRIOR = 0x21;  // Page Up
inline constexpr std::uint16_t VK_NEXT = 0x22;   // Page Down
inline constexpr std::uint16_t VK_UP = 0x26;
inline constexpr std::uint16_t VK_DOWN = 0x28;

// A key pressed in a control; a handler that sets Key to 0 has used it, and the control does
// nothing more with it.
using TKeyEvent = std::function<void(TControl* Sender, std::uint16_t& Key, TShiftState Shift)>;
// A mouse button pressed or released over a control, at (X, Y) in the control's pixels.
using TMouseEvent =
    std::function<void(TControl* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
// The pointer moved over a control (or anywhere while the control holds the mouse).
using TMouseMoveEvent = std::function<void(TControl* Sender, TShiftState Shift, int X, int Y)>;
