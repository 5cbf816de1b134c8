#include "platform/controls/TControl.h"

#include <QWidget>

#include <cstdio>

#include "platform/controls/QtConvert.h"
#include "platform/controls/TApplication.h"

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

std::string TControl::AccessibleDescription() const {
  return fromQt(m_qtWidget->accessibleDescription());
}

void TControl::SetAccessibleDescription(const std::string& description) {
  m_qtWidget->setAccessibleDescription(toQt(description));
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

bool TControl::SetEvent(const std::string&, TNotifyEvent) {
  return false;
}

void TControl::fire(const TNotifyEvent& handler) {
  if (!handler) return;
  try {
    handler(this);
  } catch (...) {
    if (TApplication* application = TApplication::Instance()) {
      application->HandleException(std::current_exception());
    } else {
      std::fputs("Unhandled exception in an event handler with no application\n", stderr);
    }
  }
}
