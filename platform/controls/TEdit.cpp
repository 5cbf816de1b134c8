// SPDX-License-Identifier: GPL-3.0-or-later
// The edit's rules on every backend: its capacity, and how keys and the wheel become events.
#include "platform/controls/TEdit.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/controls/TextRules.h"

bool TEdit::Fits(const std::string& text) {
  return Utf16Length(text) <= static_cast<std::size_t>(kCapacity);
}

std::string TEdit::held(const std::string& text) {
  return CutToUtf16Units(text, kCapacity);
}

// Undo and redo, the clipboard, selecting all, and moving and deleting in the line.
bool TEdit::KeepsKeys(const std::string& keys) {
  static constexpr std::array<std::string_view, 18> kEditing = {
      "Ctrl+Z",         "Ctrl+Y",   "Ctrl+Shift+Z", "Ctrl+A",    "Ctrl+C",    "Ctrl+V",
      "Ctrl+X",         "Ctrl+Ins", "Shift+Ins",    "Shift+Del", "Ctrl+Left", "Ctrl+Right",
      "Ctrl+Backspace", "Ctrl+Del", "Home",         "End",       "Left",      "Right"};
  return std::find(kEditing.begin(), kEditing.end(), keys) != kEditing.end();
}

bool TEdit::keyDown(std::uint16_t key, TShiftState shift) {
  if (key == 0 || !OnKeyDown) return false;
  std::uint16_t result = key;
  fire([&](TControl* sender) { OnKeyDown(sender, result, shift); });
  return result == 0;
}

// One notch is 120 eighths of a degree; finer wheels add up until they make one, and what is
// left over counts toward the next.
bool TEdit::wheelTurned(int eighthsOfDegree) {
  m_wheel += eighthsOfDegree;
  const int notches = m_wheel / 120;
  m_wheel -= notches * 120;
  const TNotifyEvent& handler = eighthsOfDegree > 0 ? OnMouseWheelUp : OnMouseWheelDown;
  if (!handler) return false;
  for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) fire(handler);
  return true;
}
