// SPDX-License-Identifier: GPL-3.0-or-later
// The conformance tests on the desktop: Qt's events, as the window system would deliver them,
// on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTest>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>

#include "platform/controls/TApplication.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TForm.h"
#include "platform/controls/TImage.h"
#include "platform/controls/qt/QtConvert.h"
#include "tests/conformance/Person.h"

namespace person {

namespace {

// sendEvent runs the widget's handlers before it returns, so a test can check their effect on the
// next line. The position is given both in the widget and on the screen.
void mouse(TImage& image, QEvent::Type type, int x, int y) {
  QWidget* widget = image.Widget();
  const QPointF local(x, y);
  QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

void Activate(TForm& form) {
  form.Widget()->activateWindow();
  // A failed ASSERT leaves only this function; the caller goes on, with the fatal failure
  // recorded.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
}

void Type(TEdit& edit, const std::string& text) {
  edit.SetFocus();
  QTest::keyClicks(edit.Widget(), toQt(text));
}

void Press(const std::string& keys) {
  const QKeySequence sequence = QKeySequence::fromString(toQt(keys), QKeySequence::PortableText);
  // Takes one key with its modifiers; a sequence such as "Ctrl+K, Ctrl+C" is refused.
  ASSERT_EQ(sequence.count(), 1) << keys;
  QWidget* target = QApplication::focusWidget();
  // With no focused widget the active window gets the key, so its shortcuts can still be reached.
  if (target == nullptr) target = QApplication::activeWindow();
  ASSERT_NE(target, nullptr) << "nothing has the focus for " << keys;
  QTest::keyClick(target, sequence[0].key(), sequence[0].keyboardModifiers());
}

void Wheel(TEdit& edit, int eighthsOfDegree) {
  QWidget* widget = edit.Widget();
  // The pixel delta is left null, so only the angle speaks; -240 goes out as one event of two
  // notches.
  QWheelEvent event(QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), QPoint(),
                    QPoint(0, eighthsOfDegree), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(widget, &event);
}

void PointerDown(TImage& image, int x, int y) {
  mouse(image, QEvent::MouseButtonPress, x, y);
}

void PointerMove(TImage& image, int x, int y) {
  mouse(image, QEvent::MouseMove, x, y);
}

// The window system ends a touch it takes for itself (a gesture of its own) with a cancel.
void PointerCancel(TImage& image) {
  // Created once and kept for later cancels, so repeated calls do not register more devices.
  static QPointingDevice* const device = QTest::createTouchDevice();
  QTouchEvent cancel(QEvent::TouchCancel, device);
  QApplication::sendEvent(image.Widget(), &cancel);
}

std::string AccessibleName(const TControl& control) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control.Widget());
  return accessible == nullptr ? std::string() : fromQt(accessible->text(QAccessible::Name));
}

bool WaitUntil(const std::function<bool()>& condition) {
  // Handles events for up to five seconds, then gives up with false.
  return QTest::qWaitFor(condition, 5000);
}

}  // namespace person

int main(int argc, char** argv) {
  // The final 0 keeps a platform already chosen in the environment. This must precede
  // TApplication, as Qt picks its platform when the application starts.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Takes GoogleTest's own flags out of argv before the application sees it.
  testing::InitGoogleTest(&argc, argv);
  TApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
