// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "platform/controls/InputEvents.h"

// The toolkit object that shows a control: each backend names its own in its NativeWidget.h
// (a Qt widget on the desktop). Only the backend itself looks inside it.
#include "NativeWidget.h"

class TControl;

// An event handler; the sender is the control whose event fired.
using TNotifyEvent = std::function<void(TControl* Sender)>;

// A control of a form, shown by one native widget of the backend. The widget belongs to the
// toolkit's parent chain (the form's widget deletes it); the control object belongs to its form.
class TControl {
 public:
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl();

  virtual std::string ClassName() const = 0;

  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  TControl* Parent() const { return m_parent; }

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  virtual void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  // The least and most size the window's layout may give the control.
  void SetConstraintsMinWidth(int width);
  void SetConstraintsMinHeight(int height);
  void SetConstraintsMaxWidth(int width);
  void SetConstraintsMaxHeight(int height);

  // Position in the keyboard order among its siblings; -1 when it takes no part.
  int TabOrder() const { return m_tabOrder; }
  // Whether the Tab key stops at the control (an edit does; a focusable image does not).
  bool TabStop() const;
  void SetTabOrder(int tabOrder) { m_tabOrder = tabOrder; }

  // The control's own text: the caption of a form, group box or label, the text of an edit;
  // empty for controls without one.
  virtual std::string GetText() const { return {}; }
  virtual bool HasText() const { return false; }

  void SetAccessibleName(const std::string& name);
  // What a screen reader says after the name, and the hint it gives on request.
  void SetAccessibleDescription(const std::string& description);
  std::string AccessibleDescription() const;
  void SetAccessibleHelp(const std::string& help);

  // Focus: a focusable control takes it by click or by SetFocus, never by the Tab key, so it
  // stays out of the keyboard order.
  void SetFocusable(bool focusable);
  void SetFocus();
  bool Focused() const;

  // The pointer's shape while it is over the control.
  void SetCursor(TCursor cursor);
  // While captured, every mouse and key event of the application goes to this control, wherever
  // the pointer is and whichever control has the keyboard focus.
  void SetMouseCapture(bool capture);
  bool MouseCapture() const;

  NativeWidget* Widget() const { return m_widget; }

 protected:
  TControl(TControl* parent, NativeWidget* widget);

  // Runs a handler at the event boundary: an exception leaving it goes to the installed
  // exception handler (see EventBoundary.h) and never reaches Qt.
  void fire(const TNotifyEvent& handler);

 private:
  std::string m_name;
  TControl* m_parent;
  NativeWidget* m_widget;
  int m_tabOrder = -1;
};
