// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TControl.h"

#include "WebElement.h"

// Passes a control's geometry, focus, accessibility text, cursor and mouse capture on to the
// WebElement it was built with. The control holds no copy of these here, so each getter asks the
// element. The widget is used without a null check, so derived classes must hand over a live
// element.
TControl::TControl(TControl* parent, WebElement* widget) : m_parent(parent), m_widget(widget) {}

// The element is not deleted here: a child element goes with its parent's element, and a form's
// with TForm, which is why derived destructors can still clear callbacks on it.
TControl::~TControl() = default;

bool TControl::TabStop() const {
  return m_widget->TabStop();
}

int TControl::Left() const {
  return m_widget->X();
}
int TControl::Top() const {
  return m_widget->Y();
}
int TControl::Width() const {
  return m_widget->Width();
}
int TControl::Height() const {
  return m_widget->Height();
}

// Setting the same four values again sends nothing to the page, as SetGeometry compares them
// first.
void TControl::SetBounds(int left, int top, int width, int height) {
  m_widget->SetGeometry(left, top, width, height);
}

void TControl::SetAccessibleName(const std::string& name) {
  m_widget->SetAttribute("aria-label", name);
}

void TControl::SetAccessibleDescription(const std::string& description) {
  m_widget->SetDescription(description);
}
std::string TControl::AccessibleDescription() const {
  return m_widget->Description();
}
// TLabel writes the same attribute for a cut caption, so on a label the later write stands.
void TControl::SetAccessibleHelp(const std::string& help) {
  m_widget->SetAttribute("title", help);
}

// Focus by click or by SetFocus, never by Tab: tabindex -1.
void TControl::SetFocusable(bool focusable) {
  if (focusable)
    m_widget->SetAttribute("tabindex", "-1");
  else
    m_widget->RemoveAttribute("tabindex");
}
void TControl::SetFocus() {
  m_widget->Focus();
}
bool TControl::Focused() const {
  return m_widget->HasFocus();
}

void TControl::SetCursor(TCursor cursor) {
  switch (cursor) {
    case TCursor::crDefault:
      m_widget->SetStyle("cursor", "");
      break;
    case TCursor::crGrab:
      m_widget->SetStyle("cursor", "grab");
      break;
    case TCursor::crGrabbing:
      m_widget->SetStyle("cursor", "grabbing");
      break;
  }
}

void TControl::SetMouseCapture(bool capture) {
  m_widget->SetCapture(capture);
}
bool TControl::MouseCapture() const {
  return m_widget->Captured();
}

// The page never resizes a control: every one keeps the size its layout gives.
void TControl::SetConstraintsMinWidth(int) {}
void TControl::SetConstraintsMinHeight(int) {}
void TControl::SetConstraintsMaxWidth(int) {}
void TControl::SetConstraintsMaxHeight(int) {}
