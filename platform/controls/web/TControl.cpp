#include "platform/controls/TControl.h"

#include "WebElement.h"
#include "platform/controls/EventBoundary.h"

TControl::TControl(TControl* parent, WebElement* widget) : m_parent(parent), m_widget(widget) {}

TControl::~TControl() = default;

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

bool TControl::SetProperty(const std::string& name, const LayoutValue& value) {
  if (name == "Left") {
    SetBounds(value.AsInt(), Top(), Width(), Height());
  } else if (name == "Top") {
    SetBounds(Left(), value.AsInt(), Width(), Height());
  } else if (name == "Width") {
    SetBounds(Left(), Top(), value.AsInt(), Height());
  } else if (name == "Height") {
    SetBounds(Left(), Top(), Width(), value.AsInt());
  } else if (name == "TabOrder") {
    m_tabOrder = value.AsInt();
  } else if (name == "Constraints.MinWidth" || name == "Constraints.MinHeight" ||
             name == "Constraints.MaxWidth" || name == "Constraints.MaxHeight") {
    // The page never resizes a control: every one keeps the size its layout gives.
    value.AsInt();
  } else {
    return false;
  }
  return true;
}

// By value because the controls that have events move the handler into place.
bool TControl::SetEvent(const std::string&,
                        TNotifyEvent) {  // NOLINT(performance-unnecessary-value-param)
  return false;
}

void TControl::fire(const TNotifyEvent& handler) {
  if (!handler) return;
  try {
    handler(this);
  } catch (...) {
    HandleEventException(std::current_exception());
  }
}
