// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TControl.h"

#include <QWidget>

#include "platform/controls/qt/QtConvert.h"

// Puts the program's control interface onto a Qt widget: position, focus, cursor, capture and size
// limits are read from and written to the widget itself, so no second copy can drift from it. The
// widget must be non-null and outlive the calls, as they use it unchecked.
TControl::TControl(TControl* parent, QWidget* widget) : m_parent(parent), m_widget(widget) {}

TControl::~TControl() = default;

bool TControl::TabStop() const {
  // Tests the Tab bit alone, so a click-only policy, as SetFocusable(true) sets, answers false.
  return (m_widget->focusPolicy() & Qt::TabFocus) != 0;
}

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
  // Qt holds the size within the widget's limits: with a minimum width of 80, asking for 50 gives
  // 80.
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
  // For this reason, as for Tab, a line edit with nothing selected selects its whole text.
  m_widget->setFocus(Qt::ShortcutFocusReason);
}
bool TControl::Focused() const {
  return m_widget->hasFocus();
}

void TControl::SetCursor(TCursor cursor) {
  switch (cursor) {
    case TCursor::crDefault:
      // Unset, the widget shows its parent's cursor again.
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

void TControl::SetConstraintsMinWidth(int width) {
  m_widget->setMinimumWidth(width);
}
void TControl::SetConstraintsMinHeight(int height) {
  m_widget->setMinimumHeight(height);
}
void TControl::SetConstraintsMaxWidth(int width) {
  m_widget->setMaximumWidth(width);
}
void TControl::SetConstraintsMaxHeight(int height) {
  m_widget->setMaximumHeight(height);
}
