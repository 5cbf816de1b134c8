// SPDX-License-Identifier: GPL-3.0-or-later
// Exploring by hand: dragging the arrows, stepping the inputs, zoom and labels, the plot's menu
// and the marks on unreadable inputs, driven with synthetic mouse, wheel and key events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/QTest>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "platform/rtl/Exceptions.h"
#include "tests/CaseName.h"
#include "tests/GoldenPicture.h"
#include "tests/WindowFixture.h"
#include "window/InputEdits.h"
#include "window/PlotInteraction.h"
#include "window/PlotView.h"
#include "window/Texts.h"

namespace {

// Synthetic events go straight to a widget through sendEvent, which returns only once the event
// has been handled, so a test can check the result on the next line. Most tests therefore never
// need to show the window.
class ExploreTest : public WindowTest {
 protected:
  QWidget* plotWidget() const { return form->Anteprima->Widget(); }
  // Tests compare this count before and after an action, which also catches a superfluous cycle
  // that would leave the same texts behind.
  int cycles() const { return form->Plot().Cycles(); }

  // Builds an event as Qt would deliver it. A press reports its own button as held, a release
  // reports none, and a move repeats what the last press or release left in heldButtons. The same
  // move() is thus a drag after press() and a plain hover after release().
  void mouse(QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                  : type == QEvent::MouseMove        ? heldButtons
                                                                     : Qt::MouseButtons(button);
    heldButtons = held;
    const QPointF local(x, y);
    // Qt reports NoButton as the cause of a move, because no button changed; the buttons still
    // down are passed separately in held.
    QMouseEvent event(type, local, plotWidget()->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(plotWidget(), &event);
  }
  void press(int x, int y) { mouse(QEvent::MouseButtonPress, x, y); }
  void move(int x, int y) { mouse(QEvent::MouseMove, x, y); }
  void release(int x, int y) { mouse(QEvent::MouseButtonRelease, x, y); }
  // Sends only the press, without a release. The event goes directly to the given widget, so
  // keyboard focus and grabs play no part; a test that depends on them has to go through the
  // window instead.
  void key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(widget, &event);
  }
  // The order is magnitude and angle of a, then magnitude and angle of b, the same as in the
  // expected lists.
  std::vector<std::string> inputs() const {
    return {form->IntensitaA->Text(), form->AngoloA->Text(), form->IntensitaB->Text(),
            form->AngoloB->Text()};
  }
  // Takes in the four inputs as well as the results, so two equal lists mean that no text in the
  // form changed. The name in front of each text shows which control differs when a comparison
  // fails.
  std::vector<std::string> texts() const {
    std::vector<std::string> all;
    for (const auto& control : form->Components())
      if (control->HasText()) all.push_back(control->Name() + "=" + control->GetText());
    return all;
  }

  // Starts with no button, so a move before the first press is a hover.
  Qt::MouseButtons heldButtons;
};

// --- Dragging ------------------------------------------------------------------------------

TEST_F(ExploreTest, DraggingATipWritesItsInputsWithOneCyclePerMove) {
  // a's tip is at (356, 115); the press lands 2 pixels off it.
  press(358, 116);
  EXPECT_EQ(form->Interaction().Dragged(), 0);
  int before = cycles();
  // The length is sqrt(100² + 100²) = 141.42 and is written as 141. Screen y grows downwards, so a
  // pointer above the centre gives a positive angle.
  move(344, 56);  // 100 right of and 100 above the centre (244, 156)
  EXPECT_EQ(cycles(), before + 1);
  EXPECT_EQ(inputs(), (std::vector<std::string>{"141", "45", "80", "60"}));
  before = cycles();
  // Both values are rounded to the nearest integer here, 111.8 to 112 and 206.57 to 207, whereas
  // the component labels drop the fraction.
  move(144, 206);  // 100 left, 50 below: 111.8 at 206.57 degrees
  EXPECT_EQ(cycles(), before + 1);
  EXPECT_EQ(inputs(), (std::vector<std::string>{"112", "207", "80", "60"}));
  move(244, 6);  // past nothing, straight up: 150 at 90
  before = cycles();
  move(-100, 156);  // left of the plot's edge: still followed, 344 at 180
  EXPECT_EQ(cycles(), before + 1);
  EXPECT_EQ(inputs(), (std::vector<std::string>{"344", "180", "80", "60"}));
  before = cycles();
  // At Actual Size the last move has already written the final values, so letting go only ends the
  // drag and runs no cycle.
  release(-100, 156);
  EXPECT_EQ(cycles(), before);
  EXPECT_EQ(form->Interaction().Dragged(), -1);
  // The results follow the new a: 344 at 180 plus 80 at 60.
  EXPECT_EQ(form->VettoreA->GetIntensita(), 344);
  EXPECT_EQ(form->Label9->Caption(), "V1x = -344");
  EXPECT_TRUE(errors.empty());
}

TEST_F(ExploreTest, DraggingBDownwardsGivesAnAngleBelowTheAxis) {
  press(283, 87);  // b's tip
  EXPECT_EQ(form->Interaction().Dragged(), 1);
  // 50 right and 50 down is 70.71 at -45 degrees, written as 71 and 315: a dragged angle is
  // brought into the positive range, although a typed one may be negative.
  move(294, 206);  // 50 right, 50 below the centre
  release(294, 206);
  EXPECT_EQ(inputs(), (std::vector<std::string>{"120", "20", "71", "315"}));
  // Rounding the length to 71 does not move the tip away: 71 x cos 315 deg is 50.2, cut to 50,
  // which leads back to (294, 206).
  EXPECT_EQ(plot(294, 206), ColorToRGB(clBlue));  // the tip is drawn under the pointer
}

struct GrabCase {
  const char* name;
  int x, y;
  // 0 stands for a and 1 for b, the same numbers that Dragged() returns.
  int grabbed;  // -1: nothing
};

class GrabTest : public ExploreTest, public testing::WithParamInterface<GrabCase> {};

// With both tips in reach the distance decides, not the drawing order: from (346, 155) b is 1
// pixel away and a 2.2, while from (343, 157) a is 1.4 away and b 2.8.
TEST_P(GrabTest, TakesTheNearerTipWithinSixPixels) {
  // a's tip at (344, 156), b's at (345, 155): both close together.
  setInputs("100", "0", "102", "1");
  const GrabCase& c = GetParam();
  press(c.x, c.y);
  EXPECT_EQ(form->Interaction().Dragged(), c.grabbed);
  const int before = cycles();
  const auto texts = inputs();
  move(c.x + 20, c.y + 20);
  release(c.x + 20, c.y + 20);
  // A held tip costs one cycle for the single move and none for the release; a press that missed
  // must cost none at all.
  EXPECT_EQ(cycles(), before + (c.grabbed >= 0 ? 1 : 0));
  // Only a miss must leave the inputs alone; after a hit the move has rewritten them.
  if (c.grabbed < 0) {
    EXPECT_EQ(inputs(), texts);
  }
}

// The limit is inclusive: (344, 162) is exactly 6 pixels from a's tip and still takes it, (344,
// 163) is 7 away and takes nothing. The last two points lie about 100 pixels from both tips, so
// neither the sum's arrow nor the common origin can be held.
INSTANTIATE_TEST_SUITE_P(Cases, GrabTest,
                         testing::Values(GrabCase{"NearerB", 346, 155, 1},
                                         GrabCase{"NearerA", 343, 157, 0},
                                         GrabCase{"SixPixelsAway", 344, 162, 0},
                                         GrabCase{"SevenPixelsAway", 344, 163, -1},
                                         GrabCase{"SumTip", 443, 154, -1},
                                         GrabCase{"Centre", 244, 156, -1}),
                         CaseName());

TEST_F(ExploreTest, NothingIsGrabbedUnlessTheLastCycleDrewFourArrows) {
  form->IntensitaB->SetText("");  // a alone is drawn
  const int before = cycles();
  // This is exactly a's tip, which is still drawn. The press fails only because the cycle stopped
  // at b, not because it missed.
  press(356, 115);
  move(300, 100);
  release(300, 100);
  EXPECT_EQ(form->Interaction().Dragged(), -1);
  EXPECT_EQ(cycles(), before);
  EXPECT_EQ(form->IntensitaA->Text(), "120");
}

TEST_F(ExploreTest, EscapeRestoresTheValuesFromBeforeTheDrag) {
  const auto pixels = plotPixels();
  const auto before = texts();
  press(356, 115);
  move(300, 100);
  move(200, 300);
  // Makes sure the drag really changed a; otherwise the comparisons after Escape would pass
  // without anything having been restored.
  ASSERT_NE(inputs()[0], "120");
  const int cycleCount = cycles();
  key(plotWidget(), Qt::Key_Escape);
  // Magnitude and angle come back together in one cycle. Restoring them one by one would run two
  // and show a mixed vector in between.
  EXPECT_EQ(cycles(), cycleCount + 1);
  EXPECT_EQ(texts(), before);
  EXPECT_EQ(plotPixels(), pixels);
  // The drag is over: further moves with the button still down change nothing.
  move(250, 250);
  // No release was sent after Escape, so heldButtons still has the left button and the move before
  // this looks like a continued drag.
  release(250, 250);
  EXPECT_EQ(texts(), before);
  EXPECT_TRUE(errors.empty());
}

// The keyboard focus stays in an edit during a drag; Escape still reaches the plot, which holds
// the mouse and the keyboard, and never the edit.
TEST_F(ExploreTest, EscapeReachesThePlotWhileAnEditHasTheFocus) {
  // Focus and key delivery through the window work only for a window that is shown and active, so
  // this test has to wait for the activation.
  form->Show();
  QWidget* window = form->Widget();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  form->AngoloB->Widget()->setFocus();
  press(356, 115);
  move(300, 100);
  ASSERT_EQ(form->IntensitaA->Text(), "79");  // 56 right, 56 up
  // The key is given to the native window, not to the plot as key() would do, so Qt itself chooses
  // the receiver. Sending it to the plot directly would pass even if the plot did not hold the
  // keyboard.
  QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
  EXPECT_EQ(form->Interaction().Dragged(), -1);
  EXPECT_EQ(inputs(), (std::vector<std::string>{"120", "20", "80", "60"}));
  // A capture left behind would keep sending all mouse input to the plot after the drag had been
  // cancelled.
  EXPECT_FALSE(form->Anteprima->MouseCapture());
}

TEST_F(ExploreTest, PointerShapeShowsGrabbableTipsAndTheHeldVector) {
  move(100, 100);
  // WA_SetCursor is set only while a widget has a cursor shape of its own. Checking it tells "no
  // shape set" apart from an arrow set explicitly.
  EXPECT_FALSE(plotWidget()->testAttribute(Qt::WA_SetCursor));
  move(357, 116);
  EXPECT_EQ(plotWidget()->cursor().shape(), Qt::OpenHandCursor);
  press(357, 116);
  EXPECT_EQ(plotWidget()->cursor().shape(), Qt::ClosedHandCursor);
  move(300, 100);
  EXPECT_EQ(plotWidget()->cursor().shape(), Qt::ClosedHandCursor);
  release(300, 100);
  // The release removes the hand at once, even though a's new tip, 79 at 45 degrees and thus at
  // (299, 101), is within reach of the pointer.
  EXPECT_FALSE(plotWidget()->testAttribute(Qt::WA_SetCursor));
}

// The scale must not change while a tip is held. If each move fitted the plot anew, the same
// pointer position would mean a different number of units after every cycle and the tip would run
// away from the pointer.
TEST_F(ExploreTest, DragAtFitVectorsCountsUnitsAtTheHeldScale) {
  setInputs("3", "0", "4", "90");
  form->Interaction().SetZoom(PlotView::Zoom::FitVectors);
  // PlotScale holds a digit and a power of ten: {2, 1} is 2 x 10 = 20 pixels per unit, {1, -1} is
  // a tenth of a pixel.
  ASSERT_EQ(form->Plot().Scale(), (PlotScale{2, 1}));  // x20: a's tip at (304, 156)
  press(305, 156);
  ASSERT_EQ(form->Interaction().Dragged(), 0);
  move(344, 156);  // 100 pixels: 5 units at x20
  EXPECT_EQ(inputs(), (std::vector<std::string>{"5", "0", "4", "90"}));
  move(444, 156);  // 200 pixels: 10 units, still at x20 while held
  EXPECT_EQ(form->Plot().Scale(), (PlotScale{2, 1}));
  EXPECT_EQ(inputs()[0], "10");
  const int before = cycles();
  release(444, 156);  // fitted again: 10 units need x20 no longer
  // Here the release runs a cycle of its own, unlike at Actual Size, because the fitting was put
  // off during the drag.
  EXPECT_EQ(cycles(), before + 1);
  EXPECT_EQ(form->Plot().Scale(), (PlotScale{2, 1}));
  EXPECT_EQ(inputs(), (std::vector<std::string>{"10", "0", "4", "90"}));
}

// --- Stepping ------------------------------------------------------------------------------

struct StepCase {
  const char* name;
  const char* text;
  int key;
  // Equality with text also tells the test that no cycle is expected.
  const char* result;  // the text afterwards; the same text when nothing happens
};

class StepTest : public ExploreTest, public testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, KeysStepAValidIntegerWithinTheRange) {
  const StepCase& c = GetParam();
  // Unreadable texts report an error as soon as they are set. Clearing the errors and counting the
  // cycles afterwards leaves only the effect of the key.
  form->AngoloB->SetText(c.text);
  errors.clear();
  const int before = cycles();
  key(form->AngoloB->Widget(), c.key);
  EXPECT_EQ(form->AngoloB->Text(), c.result);
  // A step that changes nothing must not run the cycle either, as at the ends of the range or on a
  // text that is not a number.
  EXPECT_EQ(cycles(), before + (std::string(c.text) == c.result ? 0 : 1));
  EXPECT_TRUE(errors.empty());
}

// Steps stop at the 32-bit limits instead of wrapping: 2147483640 + 10 would be 2147483650 and
// becomes 2147483647. An angle is not brought into 0 to 359, so 0 goes down to -1. The text is
// read by the rules of the cycle, so "$1E" is 30 and steps to "31", while "12 " with its trailing
// blank is refused and stays as typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepTest,
    testing::Values(StepCase{"Up", "60", Qt::Key_Up, "61"},
                    StepCase{"Down", "60", Qt::Key_Down, "59"},
                    StepCase{"PageUp", "60", Qt::Key_PageUp, "70"},
                    StepCase{"PageDown", "60", Qt::Key_PageDown, "50"},
                    StepCase{"DownThroughZero", "0", Qt::Key_Down, "-1"},
                    StepCase{"HexadecimalBecomesDecimal", "$1E", Qt::Key_Up, "31"},
                    StepCase{"LeadingBlankAndSign", " +5", Qt::Key_PageDown, "-5"},
                    StepCase{"UpAtTheTop", "2147483647", Qt::Key_Up, "2147483647"},
                    StepCase{"PageUpAtTheTop", "2147483647", Qt::Key_PageUp, "2147483647"},
                    StepCase{"PageUpStopsAtTheTop", "2147483640", Qt::Key_PageUp, "2147483647"},
                    StepCase{"DownFromTheTop", "2147483647", Qt::Key_Down, "2147483646"},
                    StepCase{"DownAtTheBottom", "-2147483648", Qt::Key_Down, "-2147483648"},
                    StepCase{"PageDownAtTheBottom", "-2147483648", Qt::Key_PageDown, "-2147483648"},
                    StepCase{"UpFromTheBottom", "-2147483648", Qt::Key_Up, "-2147483647"},
                    StepCase{"TrailingBlank", "12 ", Qt::Key_Up, "12 "},
                    StepCase{"NotANumber", "abc", Qt::Key_PageUp, "abc"},
                    StepCase{"Empty", "", Qt::Key_Up, ""},
                    StepCase{"OtherKey", "60", Qt::Key_Escape, "60"}),
    CaseName());

TEST_F(ExploreTest, StepsRunTheCycleLikeTypingAndNeverShowAnError) {
  form->AngoloA->SetText("x");
  ASSERT_EQ(errors.size(), 1u);
  key(form->AngoloA->Widget(), Qt::Key_Up);  // not a number: no step, no error box
  EXPECT_EQ(errors.size(), 1u);
  form->AngoloA->SetText("20");
  // a becomes 121 at 20 degrees; 121 x cos 20 deg is 113.7, shown as 113.
  key(form->IntensitaA->Widget(), Qt::Key_Up);
  EXPECT_EQ(form->VettoreA->GetIntensita(), 121);
  EXPECT_EQ(form->Label9->Caption(), "V1x = 113");
}

// Each step must be an undo entry of its own. Writing the number with QLineEdit::setText would
// clear the undo history and Ctrl+Z would do nothing.
TEST_F(ExploreTest, CtrlZUndoesAStep) {
  QWidget* edit = form->IntensitaB->Widget();
  key(edit, Qt::Key_PageUp);
  key(edit, Qt::Key_Up);
  EXPECT_EQ(form->IntensitaB->Text(), "91");
  const int before = cycles();
  key(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->IntensitaB->Text(), "90");
  key(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->IntensitaB->Text(), "80");
  // Each undo changes the input like typing does, so each of the two runs its cycle and the
  // results follow.
  EXPECT_EQ(cycles(), before + 2);
}

// Shift and Ctrl with an arrow key must stay free for other uses, so only the bare key steps.
TEST_F(ExploreTest, ModifiedArrowKeysDoNotStep) {
  key(form->IntensitaA->Widget(), Qt::Key_Up, Qt::ShiftModifier);
  key(form->IntensitaA->Widget(), Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(form->IntensitaA->Text(), "120");
}

TEST_F(ExploreTest, WheelStepsByOnePerNotch) {
  QWidget* edit = form->AngoloA->Widget();
  auto wheel = [&](int delta) {
    // Qt counts 120 units of angle delta per wheel notch. The pixel delta is left null, as for an
    // ordinary mouse wheel.
    QWheelEvent event(QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(edit, &event);
  };
  wheel(120);
  EXPECT_EQ(form->AngoloA->Text(), "21");
  // Two notches in one event make two steps, from 21 down to 19.
  wheel(-240);
  EXPECT_EQ(form->AngoloA->Text(), "19");
  wheel(60);  // half a notch: nothing yet
  EXPECT_EQ(form->AngoloA->Text(), "19");
  // The half notch from before was kept, so 60 + 60 completes one. Wheels and touchpads with fine
  // resolution would never step if each event were judged alone.
  wheel(60);
  EXPECT_EQ(form->AngoloA->Text(), "20");
}

TEST_F(ExploreTest, ReadOnlyEditsDoNotStep) {
  key(form->AngoloS->Widget(), Qt::Key_Up);
  EXPECT_EQ(form->AngoloS->Text(), "35");
  form->IntensitaA->SetReadOnly(true);
  key(form->IntensitaA->Widget(), Qt::Key_Up);
  // Calls the step directly, past the key handling, to show that Step itself refuses a read-only
  // edit.
  InputEdits::Step(*form->IntensitaA, 1);
  EXPECT_EQ(form->IntensitaA->Text(), "120");
}

// --- Zoom and labels -----------------------------------------------------------------------

TEST_F(ExploreTest, FitVectorsDrawsSmallVectorsLargeAndChangesNoText) {
  setInputs("3", "0", "4", "90");
  const auto actualTexts = texts();
  const auto actualPixels = plotPixels();
  EXPECT_LT(countInPlot(clGreen), 20u);  // 3 pixels of shaft and the barbs
  form->Interaction().SetZoom(PlotView::Zoom::FitVectors);
  // The zoom changes only the drawing. The texts keep the values at their true size.
  EXPECT_EQ(texts(), actualTexts);
  EXPECT_EQ(form->Plot().Scale(), (PlotScale{2, 1}));
  // a is 60 pixels long, b 80: their tips at (304, 156) and (244, 76).
  for (int x = 245; x <= 304; ++x) EXPECT_EQ(plot(x, 156), ColorToRGB(clGreen)) << x;
  // The loop ends 6 pixels short of the centre, where the four shafts run together and another
  // arrow may cover b.
  for (int y = 76; y <= 150; ++y) EXPECT_EQ(plot(244, y), ColorToRGB(clBlue)) << y;
  EXPECT_GT(countInPlot(clGreen), 60u);
  EXPECT_GT(countInPlot(clRed), 90u);  // a+b: 5 units, 100 pixels
  // The whole picture, with the note "×20" in the bottom-right corner.
  EXPECT_TRUE(PlotMatchesGolden(*form->Anteprima->Bitmap(), "fit-vectors-3-0-4-90"));
  // Back at Actual Size the picture is the one it was.
  form->Interaction().SetZoom(PlotView::Zoom::ActualSize);
  EXPECT_EQ(plotPixels(), actualPixels);
  EXPECT_EQ(texts(), actualTexts);
}

TEST_F(ExploreTest, FitVectorsFollowsEveryCycle) {
  form->Interaction().SetZoom(PlotView::Zoom::FitVectors);
  // The longest arrow, the sum, has 188 units; at x2 it would need 376 pixels, more than the 244
  // from the centre to the plot's side.
  EXPECT_EQ(form->Plot().Scale(), (PlotScale{1, 0}));  // the default example just fits at x1
  // The default picture with the note "×1" in the bottom-right corner.
  EXPECT_TRUE(PlotMatchesGolden(*form->Anteprima->Bitmap(), "default-fit-vectors"));
  setInputs("2000", "0", "10", "90");
  EXPECT_EQ(form->Plot().Scale(), (PlotScale{1, -1}));  // 2010 x 0.1 = 201 < 234
  // The largest magnitudes with opposite signs must neither upset the choice of a scale nor change
  // the input's text.
  setInputs("2147483647", "45", "-2147483648", "300");
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(form->IntensitaA->Text(), "2147483647");
}

// A conversion error in b stops the cycle after a: at "Fit Vectors" the plot shows a, fitted, as
// when b is empty. The cycle is ended outside the error's unwinding, so an error while ending
// it is reported as well instead of ending the program.
TEST_F(ExploreTest, FitVectorsWithAnInvalidBShowsAAndReportsEveryError) {
  form->Interaction().SetZoom(PlotView::Zoom::FitVectors);
  setInputs("3", "20", "", "60");
  const std::vector<std::uint32_t> withEmptyB = plotPixels();
  form->IntensitaB->ReplaceText("x");
  EXPECT_EQ(plotPixels(), withEmptyB);
  EXPECT_EQ(form->Plot().Tips().size(), 1u);
  EXPECT_NE(form->Anteprima->AccessibleDescription().find("mostra gli assi e il vettore a"),
            std::string::npos);
  EXPECT_EQ(errors, std::vector<std::string>{"'x' is not a valid integer value."});

  errors.clear();
  // Keeps the form's own handler so that the replacement can run it first. The cycle then ends as
  // usual, and the exception comes on top of a finished picture.
  const std::function<void()> cycleEnd = form->Plot().OnCycleEnd;
  form->Plot().OnCycleEnd = [&] {
    cycleEnd();
    throw std::runtime_error("the end failed");
  };
  form->IntensitaB->ReplaceText("y");
  EXPECT_EQ(plotPixels(), withEmptyB);
  // The error from the end of the cycle is reported before the conversion error that stopped it.
  // The full stop after "failed" is not in the exception's text; it is added when the error is
  // shown.
  EXPECT_EQ(errors,
            (std::vector<std::string>{"the end failed.", "'y' is not a valid integer value."}));
}

TEST_F(ExploreTest, ZoomWaitsWhileAnInputCannotBeRead) {
  form->AngoloA->SetText("-");
  ASSERT_EQ(errors.size(), 1u);
  const int before = cycles();
  // The choice is stored, but no cycle runs: it would meet the same "-" again and show a second
  // error for a mere menu command.
  form->Interaction().SetZoom(PlotView::Zoom::FitVectors);
  EXPECT_EQ(cycles(), before);
  EXPECT_EQ(errors.size(), 1u);
  form->AngoloA->SetText("-5");  // the next cycle fits
  EXPECT_EQ(form->Plot().Scale(), (PlotScale{1, 0}));
  EXPECT_EQ(form->Interaction().Menu().Find(Texts::kFitVectors)->Checked(), true);
}

TEST_F(ExploreTest, LabelArrowsWritesBesideTheTipsAndGoesAwayAgain) {
  const auto pixels = plotPixels();
  form->Interaction().SetLabelArrows(true);
  // "a", "b", "a+b" and "a−b" beyond their tips, "a" up and to the right of (356, 115).
  EXPECT_TRUE(PlotMatchesGolden(*form->Anteprima->Bitmap(), "default-label-arrows"));
  // Switching the labels off must redraw the plot, since they were written into the same bitmap as
  // the arrows.
  form->Interaction().SetLabelArrows(false);
  EXPECT_EQ(plotPixels(), pixels);
}

// --- The menu and what it takes out --------------------------------------------------------

TEST_F(ExploreTest, ContextMenuOffersTheCommandsWithTheirShortcuts) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                          plotWidget()->mapToGlobal(QPoint(10, 10)));
  // The menu has to open without waiting for a choice. If it ran its own event loop, this call
  // would not return until the menu was closed.
  QCoreApplication::sendEvent(plotWidget(), &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> shown;
  // Only "Dimensioni reali" may carry a check mark at the start. QKeySequence::toString gives its
  // portable form by default, so the shortcuts read the same whatever the system's language.
  for (QAction* action : menu->actions())
    if (!action->isSeparator())
      shown.push_back(action->text().toStdString() + " " +
                      action->shortcut().toString().toStdString() +
                      (action->isChecked() ? " (checked)" : ""));
  // The texts have been copied into shown by now, so nothing reads the menu's actions after it
  // closes.
  menu->close();
  EXPECT_EQ(shown, (std::vector<std::string>{"Dimensioni reali Ctrl+0 (checked)",
                                             "Adatta ai vettori Ctrl+F", "Nomi sulle frecce Ctrl+L",
                                             "Copia immagine Ctrl+Shift+C",
                                             "Salva immagine con nome\u2026 Ctrl+S",
                                             "Copia risultati Ctrl+Shift+R", "Presentazione F11"}));
}

TEST_F(ExploreTest, MenuCommandsRunFromTheirItems) {
  form->Interaction().Menu().Find(Texts::kFitVectors)->Click();
  EXPECT_EQ(form->Plot().GetZoom(), PlotView::Zoom::FitVectors);
  // The two zoom commands exclude each other: choosing one takes the check mark off the other.
  EXPECT_FALSE(form->Interaction().Menu().Find(Texts::kActualSize)->Checked());
  form->Interaction().Menu().Find(Texts::kLabelArrows)->Click();
  EXPECT_TRUE(form->Plot().LabelArrows());
  form->Interaction().Menu().Find(Texts::kActualSize)->Click();
  EXPECT_EQ(form->Plot().GetZoom(), PlotView::Zoom::ActualSize);
  // A default PlotScale is the x1 of Actual Size, so fitting must leave no trace in it.
  EXPECT_EQ(form->Plot().Scale(), PlotScale{});
}

TEST_F(ExploreTest, CopyPictureCopiesThePlotBitmapPixelForPixel) {
  setInputs("150", "200", "90", "45");
  form->Interaction().Menu().Find(Texts::kCopyPicture)->Click();
  const QImage image = QGuiApplication::clipboard()->image();
  ASSERT_EQ(image.width(), 489);
  ASSERT_EQ(image.height(), 313);
  const TBitmap& bitmap = *form->Anteprima->Bitmap();
  for (int y = 0; y < 313; ++y)
    for (int x = 0; x < 489; ++x) {
      const QRgb p = image.pixel(x, y);
      // TBitmap::Pixel has red in the lowest byte and blue in the third, the reverse of a QRgb, so
      // the channels are put together anew before comparing.
      const std::uint32_t rgb = static_cast<std::uint32_t>(qRed(p)) |
                                static_cast<std::uint32_t>(qGreen(p)) << 8 |
                                static_cast<std::uint32_t>(qBlue(p)) << 16;
      ASSERT_EQ(rgb, bitmap.Pixel(x, y)) << x << "," << y;
    }
}

TEST_F(ExploreTest, CopyResultsOfTheDefaultExample) {
  form->Interaction().Menu().Find(Texts::kCopyResults)->Click();
  // The first line starts with a tab because the column of names has no heading. The scalar
  // product comes without the padding blanks of its label, and x and y are the truncated numbers
  // of the labels, such as 112 for 112.76.
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "\tIntensit\u00E0\tAngolo\tx\ty\n"
            "a\t120\t20\t112\t41\n"
            "b\t80\t60\t39\t69\n"
            "a+b\t188\t35\t154\t107\n"
            "a-b\t78\t339\t72\t-27\n"
            "a Scalar b\t7354.03\n");
}

class SavePictureTest : public ExploreTest {
 protected:
  void SetUp() override {
    ExploreTest::SetUp();
    // Process number and test name together keep tests that run at the same time out of each
    // other's folders. The removal below clears what an interrupted run with the same number may
    // have left.
    folder = std::filesystem::temp_directory_path() /
             ("zarvento-save-" + std::to_string(::getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    ExploreTest::TearDown();
  }
  // The order of a directory iterator is unspecified, so a test that expects more than one file
  // has to sort the names.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    return names;
  }
  std::filesystem::path folder;
};

TEST_F(SavePictureTest, WritesThePlotAsPng) {
  const std::string path = (folder / "plot.png").string();
  form->Interaction().SavePicture(path);
  QImage image(QString::fromStdString(path));
  ASSERT_EQ(image.size(), QSize(489, 313));
  // The tips of a and b in clGreen and clBlue. They show that red and blue were not swapped on the
  // way into the file.
  EXPECT_EQ(image.pixel(356, 115), qRgb(0, 128, 0));
  EXPECT_EQ(image.pixel(283, 87), qRgb(0, 0, 255));
  // The whole folder is compared, so a temporary file left beside the picture would fail the test.
  EXPECT_EQ(files(), std::vector<std::string>{"plot.png"});
}

// Saved through a symbolic link, the picture replaces the link's target; the link stays.
TEST_F(SavePictureTest, ThroughASymbolicLinkWritesItsTarget) {
  std::ofstream(folder / "target.png") << "old";
  // The link's target is relative and is resolved from the link's own folder, not from the current
  // directory.
  std::filesystem::create_symlink("target.png", folder / "plot.png");
  form->Interaction().SavePicture((folder / "plot.png").string());
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "plot.png"));
  EXPECT_EQ(QImage(QString::fromStdString((folder / "target.png").string())).size(),
            QSize(489, 313));
  std::vector<std::string> names = files();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"plot.png", "target.png"}));
}

// Save Picture and the snapshot tool's --plot encode the same pixels into the same bytes.
TEST_F(SavePictureTest, GivesTheBytesOfTheSnapshotTool) {
  const std::filesystem::path saved = folder / "saved.png";
  const std::filesystem::path written = folder / "written.png";
  form->Interaction().SavePicture(saved.string());
  QProcess tool;
  // The four numbers are the default example that the form shows after its start, so both programs
  // draw the same vectors.
  tool.start(QStringLiteral(ZARVENTO_SNAPSHOT_PATH),
             {"--plot", QString::fromStdString(written.string()), "120", "20", "80", "60"});
  ASSERT_TRUE(tool.waitForFinished(60000));
  ASSERT_EQ(tool.exitCode(), 0);
  auto bytes = [](const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  EXPECT_EQ(bytes(saved), bytes(written));
  // A file that cannot be opened gives an empty array, and two of those would be equal; this check
  // rules that out.
  EXPECT_FALSE(bytes(saved).isEmpty());
}

TEST_F(SavePictureTest, AMissingFolderIsReportedWithTheReason) {
  const std::string path = (folder / "missing" / "plot.png").string();
  try {
    form->Interaction().SavePicture(path);
    // Reached only if no exception came; without it a silent failure to save would pass.
    FAIL() << "saved";
  } catch (const EWriteError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Impossibile salvare l'immagine come \"" + path + "\": No such file or directory");
  }
  // The missing folder must not be created on the way.
  EXPECT_TRUE(files().empty());
}

// A write that fails halfway (the file size limit hit) leaves the old file whole and no
// temporary file behind.
TEST_F(SavePictureTest, AFailedWriteLeavesTheOldFileAndNothingElse) {
  const std::filesystem::path path = folder / "plot.png";
  std::ofstream(path) << "old";
  // Going over the size limit raises SIGXFSZ, which ends the process by default. When it is
  // ignored, the write fails with an error code instead, and that is the path under test.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit original{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
  rlimit small = original;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message;
  try {
    form->Interaction().SavePicture(path.string());
  } catch (const EWriteError& e) {
    message = e.what();
  }
  // The limit applies to every file the process writes, a log of the test's output included, so it
  // is lifted before anything is checked or printed.
  setrlimit(RLIMIT_FSIZE, &original);
  std::signal(SIGXFSZ, SIG_DFL);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the system's reason open. If nothing was thrown, message is empty and the test fails
  // here.
  EXPECT_EQ(message.rfind("Impossibile salvare l'immagine come \"" + path.string() + "\": ", 0), 0u)
      << message;
  EXPECT_EQ(files(), std::vector<std::string>{"plot.png"});
  std::ifstream kept(path);
  std::string content;
  std::getline(kept, content);
  EXPECT_EQ(content, "old");
}

// --- Marks on unreadable inputs ------------------------------------------------------------

TEST_F(ExploreTest, AnInputIsMarkedWhileItsTextCannotBeRead) {
  TEdit& edit = *form->IntensitaB;
  auto* line = static_cast<QLineEdit*>(edit.Widget());
  // Remembered from the widget instead of written as a number, since the normal background depends
  // on the style and palette in use.
  const QColor normal = line->palette().color(QPalette::Base);
  EXPECT_EQ(edit.Color(), clWindow);
  EXPECT_EQ(edit.AccessibleDescription(), "");

  edit.SetText("12 ");
  EXPECT_EQ(errors, std::vector<std::string>{"'12 ' is not a valid integer value."});
  EXPECT_EQ(edit.Color(), InputEdits::kMarkColor);
  // The literal fixes the shade itself; the line above would still pass if the constant were
  // changed.
  EXPECT_EQ(line->palette().color(QPalette::Base), QColor(0xFF, 0xE0, 0xE0));
  EXPECT_EQ(edit.AccessibleDescription(), "'12 ' non è un numero intero valido.");

  // An empty input is explained to assistive technology but is no error: the count at the end of
  // the test is still the one from "12 ".
  edit.SetText("");
  EXPECT_EQ(edit.AccessibleDescription(), "Vuoto: scrivi un numero intero.");
  EXPECT_EQ(form->IntensitaA->Color(), clWindow);  // only the edit concerned

  edit.SetText("12");
  EXPECT_EQ(edit.Color(), clWindow);
  // The mark must give the palette's own colour back, not merely some white.
  EXPECT_EQ(line->palette().color(QPalette::Base), normal);
  EXPECT_EQ(edit.AccessibleDescription(), "");
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
