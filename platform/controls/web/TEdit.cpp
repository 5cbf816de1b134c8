// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TEdit.h"

#include "PageFunctions.h"
#include "WebElement.h"

// An <input>. Typing reaches OnChange through the page's input event; the text is kept in the
// element, so that reading it asks the page nothing.
TEdit::TEdit(TControl* parent)
    : TControl(parent, new WebElement("input", parent->Widget())), m_nativeEdit(Widget()) {
  WebElement& input = *Widget();
  input.SetTabStop(true);
  input.SetAttribute("maxlength", std::to_string(kCapacity));
  input.onInput = [this] {
    if (!m_quiet) fire(OnChange);
  };
  input.onKey = [this](std::uint16_t key, TShiftState shift) {
    if (!OnKeyDown) return false;
    std::uint16_t result = key;
    fire([&](TControl* sender) { OnKeyDown(sender, result, shift); });
    return result == 0;
  };
  input.onWheel = [this](int notches) {
    const TNotifyEvent& handler = notches > 0 ? OnMouseWheelUp : OnMouseWheelDown;
    if (!handler) return false;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) fire(handler);
    return true;
  };
}

TEdit::~TEdit() {
  Widget()->onInput = nullptr;
  Widget()->onKey = nullptr;
  Widget()->onWheel = nullptr;
}

std::string TEdit::Text() const {
  return Widget()->Text();
}

void TEdit::SetText(const std::string& text) {
  if (text == Widget()->Text()) return;
  Widget()->SetText(text);
  if (!m_quiet) fire(OnChange);
}

void TEdit::ReplaceText(const std::string& text) {
  m_quiet = true;
  Widget()->SetText(text);
  m_quiet = false;
  fire(OnChange);
}

void TEdit::SetTextQuietly(const std::string& text) {
  Widget()->SetText(text);
}

void TEdit::SelectAll() {
  zv_select_all(Widget()->Handle());
}

// The page inserts the text as typing does (undoable), and its input event runs OnChange.
void TEdit::SetSelText(const std::string& text) {
  zv_insert_text(Widget()->Handle(), text.c_str());
}

void TEdit::SetColor(TColor color) {
  m_color = color;
  if (color == clWindow) {
    Widget()->SetStyle("background-color", "");
    return;
  }
  Widget()->SetStyle("background-color", cssColor(color));
}

bool TEdit::ReadOnly() const {
  return Widget()->readOnly;
}
void TEdit::SetReadOnly(bool readOnly) {
  Widget()->readOnly = readOnly;
  if (readOnly)
    Widget()->SetAttribute("readonly", "");
  else
    Widget()->RemoveAttribute("readonly");
}
