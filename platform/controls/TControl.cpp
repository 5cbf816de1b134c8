/*
 * Implements what controls have in common by forwarding to the Qt widget behind each one. Position
 * and size are not stored here but read back from the widget, so they show what Qt accepted.
 * Values from a stored layout enter by name through SetProperty, and handlers run through fire,
 * which keeps their exceptions out of Qt.
 */
#include "platform/controls/TControl.h"

#include <QWidget>

#include "platform/controls/EventBoundary.h"
#include "platform/controls/QtConvert.h"

TControl::TControl(TControl* parent, QWidget* widget) : m_parent(parent), m_widget(widget) {}

// Leaves the widget alone, since its Qt parent deletes it.
TControl::~TControl() = default;

int TControl::Left() const {
  return m_widget->x();
}
int TControl::Top() const {
  return m_widget->y();
}
int TControl::Width() const {
  return m_widget->width();
}
int TControl::Height() const {
  return m_widget->height();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Qt keeps the size within the widget's minimum and maximum, so Width and Height may afterwards
  // differ from what was asked.
  m_widget->setGeometry(left, top, width, height);
}

void TControl::SetAccessibleName(const std::string& name) {
  m_widget->setAccessibleName(toQt(name));
}

void TControl::SetAccessibleDescription(const std::string& description) {
  m_widget->setAccessibleDescription(toQt(description));
}
std::string TControl::AccessibleDescription() const {
  return fromQt(m_widget->accessibleDescription());
}
void TControl::SetAccessibleHelp(const std::string& help) {
  m_widget->setWhatsThis(toQt(help));  // Qt's accessible help text
}

void TControl::SetFocusable(bool focusable) {
  m_widget->setFocusPolicy(focusable ? Qt::ClickFocus : Qt::NoFocus);
}
void TControl::SetFocus() {
  m_widget->setFocus(Qt::ShortcutFocusReason);
}
bool TControl::Focused() const {
  return m_widget->hasFocus();
}

void TControl::SetCursor(TCursor cursor) {
  switch (cursor) {
    case TCursor::crDefault:
      m_widget->unsetCursor();
      break;
    case TCursor::crGrab:
      m_widget->setCursor(Qt::OpenHandCursor);
      break;
    case TCursor::crGrabbing:
      m_widget->setCursor(Qt::ClosedHandCursor);
      break;
  }
}

void TControl::SetMouseCapture(bool capture) {
  if (capture) {
    m_widget->grabMouse();
    m_widget->grabKeyboard();
  } else if (MouseCapture()) {
    m_widget->releaseKeyboard();
    m_widget->releaseMouse();
  }
}

bool TControl::MouseCapture() const {
  return QWidget::mouseGrabber() == m_widget;
}

// Returns whether the name was recognised. Each side goes through the virtual SetBounds with the
// other three read back from the widget, so Left = 8 followed by Top = 16 ends at (8, 16).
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
  } else if (name == "Constraints.MinWidth") {
    // Takes effect at once: a widget 50 wide given a minimum of 80 grows to 80.
    m_widget->setMinimumWidth(value.AsInt());
  } else if (name == "Constraints.MinHeight") {
    m_widget->setMinimumHeight(value.AsInt());
  } else if (name == "Constraints.MaxWidth") {
    m_widget->setMaximumWidth(value.AsInt());
  } else if (name == "Constraints.MaxHeight") {
    m_widget->setMaximumHeight(value.AsInt());
  } else {
    return false;
  }
  return true;
}

// By value because the controls that have events move the handler into place.
bool TControl::SetEvent(const std::string&,
                        TNotifyEvent) {  // NOLINT(performance-unnecessary-value-param)
  // No event is known at this level, so every name is refused.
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
