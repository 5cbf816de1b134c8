#include "platform/controls/TControl.h"

#include <QWidget>

#include "platform/controls/EventBoundary.h"
#include "platform/controls/QtConvert.h"

TControl::TControl(TControl* parent, QWidget* widget) : m_parent(parent), m_qtWidget(widget) {}

TControl::~TControl() = default;

int TControl::Left() const {
  return m_qtWidget->x();
}
int TControl::Top() const {
  return m_qtWidget->y();
}
int TControl::Width() const {
  return m_qtWidget->width();
}
int TControl::Height() const {
  return m_qtWidget->height();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  m_qtWidget->setGeometry(left, top, width, height);
}

void TControl::SetAccessibleName(const std::string& name) {
  m_qtWidget->setAccessibleName(toQt(name));
}

void TControl::SetAccessibleDescription(const std::string& description) {
  m_qtWidget->setAccessibleDescription(toQt(description));
}
std::string TControl::AccessibleDescription() const {
  return fromQt(m_qtWidget->accessibleDescription());
}
void TControl::SetAccessibleHelp(const std::string& help) {
  m_qtWidget->setWhatsThis(toQt(help));  // Qt's accessible help text
}

void TControl::SetFocusable(bool focusable) {
  m_qtWidget->setFocusPolicy(focusable ? Qt::ClickFocus : Qt::NoFocus);
}
void TControl::SetFocus() {
  m_qtWidget->setFocus(Qt::ShortcutFocusReason);
}
bool TControl::Focused() const {
  return m_qtWidget->hasFocus();
}

void TControl::SetCursor(TCursor cursor) {
  switch (cursor) {
    case TCursor::crDefault:
      m_qtWidget->unsetCursor();
      break;
    case TCursor::crGrab:
      m_qtWidget->setCursor(Qt::OpenHandCursor);
      break;
    case TCursor::crGrabbing:
      m_qtWidget->setCursor(Qt::ClosedHandCursor);
      break;
  }
}

void TControl::SetMouseCapture(bool capture) {
  if (capture) {
    m_qtWidget->grabMouse();
    m_qtWidget->grabKeyboard();
  } else if (MouseCapture()) {
    m_qtWidget->releaseKeyboard();
    m_qtWidget->releaseMouse();
  }
}

bool TControl::MouseCapture() const {
  return QWidget::mouseGrabber() == m_qtWidget;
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
  } else if (name == "Constraints.MinWidth") {
    m_qtWidget->setMinimumWidth(value.AsInt());
  } else if (name == "Constraints.MinHeight") {
    m_qtWidget->setMinimumHeight(value.AsInt());
  } else if (name == "Constraints.MaxWidth") {
    m_qtWidget->setMaximumWidth(value.AsInt());
  } else if (name == "Constraints.MaxHeight") {
    m_qtWidget->setMaximumHeight(value.AsInt());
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
