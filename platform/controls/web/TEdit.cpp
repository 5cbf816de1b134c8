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
  input.onKey = [this](std::uint16_t key, TShiftState shift) { return keyDown(key, shift); };
  input.onWheel = [this](int eighths) { return wheelTurned(eighths); };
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
  const std::string kept = held(text);
  if (kept == Widget()->Text()) return;
  Widget()->SetText(kept);
  if (!m_quiet) fire(OnChange);
}

void TEdit::ReplaceText(const std::string& text) {
  m_quiet = true;
  Widget()->SetText(held(text));
  m_quiet = false;
  fire(OnChange);
}

void TEdit::SetTextQuietly(const std::string& text) {
  Widget()->SetText(held(text));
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
