// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/InputEdits.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/controls/TEdit.h"
#include "platform/rtl/SysUtils.h"
#include "window/Texts.h"

// Turns arrow keys, Page Up, Page Down and wheel turns on the four inputs into integer steps, and
// keeps a warning state for each input. The constructor's handlers go through stepAndSay to Step
// and reach the announcement only when the text was changed. UpdateMarks stands apart from that
// path and works from the texts as they are when it is called. The handlers hold this object and
// the edits by address, so the edits must outlive it, and the destructor detaches the handlers.
InputEdits::InputEdits(const std::array<TEdit*, 4>& edits,
                       std::function<void(const std::string&)> announce)
    : m_announce(std::move(announce)) {
  for (std::size_t i = 0; i < edits.size(); ++i) m_inputs[i].edit = edits[i];
  for (Input& input : m_inputs) {
    TEdit& edit = *input.edit;
    edit.OnKeyDown = [this, &edit](TControl*, std::uint16_t& key, TShiftState shift) {
      if (!shift.Empty()) return;
      const int delta = key == VK_UP      ? 1
                        : key == VK_DOWN  ? -1
                        : key == VK_PRIOR ? 10
                        : key == VK_NEXT  ? -10
                                          : 0;
      if (delta == 0) return;
      // Zeroing the key marks it as handled, so the edit does not act on it as well.
      key = 0;
      stepAndSay(edit, delta);
    };
    edit.OnMouseWheelUp = [this, &edit](TControl*) { stepAndSay(edit, 1); };
    edit.OnMouseWheelDown = [this, &edit](TControl*) { stepAndSay(edit, -1); };
  }
}

InputEdits::~InputEdits() {
  for (Input& input : m_inputs) {
    input.edit->OnKeyDown = nullptr;
    input.edit->OnMouseWheelUp = nullptr;
    input.edit->OnMouseWheelDown = nullptr;
  }
}

bool InputEdits::Step(TEdit& edit, int delta) {
  std::int32_t value = 0;
  if (edit.ReadOnly() || !TryStrToInt(edit.Text(), value)) return false;
  // The sum is taken in 64 bits so that it cannot overflow before the clamp: 2147483640 + 10 gives
  // 2147483647, and another step up then returns false.
  const std::int64_t stepped = std::clamp<std::int64_t>(std::int64_t{value} + delta,
                                                        std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max());
  if (stepped == value) return false;
  edit.SelectAll();
  edit.SetSelText(IntToStr(stepped));
  return true;
}

// A screen reader hears the new value, as it would from a spin box.
void InputEdits::stepAndSay(TEdit& edit, int delta) {
  if (Step(edit, delta)) m_announce(edit.Text());
}

void InputEdits::UpdateMarks() {
  for (Input& input : m_inputs) {
    const std::string text = input.edit->Text();
    std::int32_t value = 0;
    std::string reason;
    if (text.empty()) {
      reason = Texts::kEmptyInput;
    } else if (!TryStrToInt(text, value)) {
      reason = Texts::NotAnInteger(text);
    }
    if (!reason.empty()) {
      // The description is saved only on the way into the mark. While marked, the edit carries a
      // reason, and saving again would lose the original.
      if (!input.marked) {
        input.description = input.edit->AccessibleDescription();
        input.marked = true;
        input.edit->SetColor(kMarkColor);
      }
      input.edit->SetAccessibleDescription(reason);
    } else if (input.marked) {
      input.marked = false;
      input.edit->SetColor(clWindow);
      input.edit->SetAccessibleDescription(input.description);
    }
  }
}
