#include "window/InputEdits.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/rtl/SysUtils.h"
#include "window/TForm1.h"

InputEdits::InputEdits(TForm1& form) {
  const std::array<TEdit*, 4> edits = form.Inputs();
  for (std::size_t i = 0; i < edits.size(); ++i) m_inputs[i].edit = edits[i];
  for (Input& input : m_inputs) {
    TEdit& edit = *input.edit;
    edit.OnKeyDown = [&edit](TControl*, std::uint16_t& key, TShiftState shift) {
      if (!shift.Empty()) return;
      const int delta = key == VK_UP      ? 1
                        : key == VK_DOWN  ? -1
                        : key == VK_PRIOR ? 10
                        : key == VK_NEXT  ? -10
                                          : 0;
      if (delta == 0) return;
      key = 0;
      Step(edit, delta);
    };
    edit.OnMouseWheelUp = [&edit](TControl*) { Step(edit, 1); };
    edit.OnMouseWheelDown = [&edit](TControl*) { Step(edit, -1); };
  }
}

InputEdits::~InputEdits() {
  for (Input& input : m_inputs) {
    input.edit->OnKeyDown = nullptr;
    input.edit->OnMouseWheelUp = nullptr;
    input.edit->OnMouseWheelDown = nullptr;
  }
}

void InputEdits::Step(TEdit& edit, int delta) {
  std::int32_t value = 0;
  if (edit.ReadOnly() || !TryStrToInt(edit.Text(), value)) return;
  const std::int64_t stepped = std::clamp<std::int64_t>(std::int64_t{value} + delta,
                                                        std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max());
  if (stepped == value) return;
  edit.SelectAll();
  edit.SetSelText(IntToStr(stepped));
}

void InputEdits::UpdateMarks() {
  for (Input& input : m_inputs) {
    const std::string text = input.edit->Text();
    std::int32_t value = 0;
    std::string reason;
    if (text.empty()) {
      reason = "Empty: type a whole number.";
    } else if (!TryStrToInt(text, value)) {
      reason = InvalidIntegerMessage(text) + ".";
    }
    if (!reason.empty()) {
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
