// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/graphics/TColor.h"

class TEdit;

// The four input edits beyond typing: stepping the value with the keyboard and the mouse wheel,
// and a mark on an edit whose text the update cycle cannot read.
class InputEdits {
 public:
  // The background of a marked edit: a light red.
  static constexpr TColor kMarkColor = 0xE0E0FF;

  // `edits`: the four inputs, a's magnitude and angle, then b's; `announce` tells a screen
  // reader a text.
  InputEdits(const std::array<TEdit*, 4>& edits, std::function<void(const std::string&)> announce);
  ~InputEdits();

  // Adds `delta` to the edit's integer, as typing the result would (one change event, undone by
  // Ctrl+Z), stopping at the ends of the 32-bit range. Nothing happens to a read-only edit, a
  // text that is not a valid integer, or a value already at the end it moves toward (false).
  // The keys and the wheel step through here and have the new value announced.
  static bool Step(TEdit& edit, int delta);

  // Marks each input edit whose text is empty or not a valid integer, with an accessible
  // description that says why, and clears the marks of the others.
  void UpdateMarks();

 private:
  struct Input {
    TEdit* edit = nullptr;
    bool marked = false;
    std::string description;  // the description before the mark
  };
  void stepAndSay(TEdit& edit, int delta);

  std::function<void(const std::string&)> m_announce;
  std::array<Input, 4> m_inputs;
};
