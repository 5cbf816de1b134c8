// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "tests/WindowFixture.h"

namespace {

// Checks the main window against a table of its designed controls, then drives it through Qt as a
// user would. Each test gets its own form from the fixture, so edits and resizes in one do not
// reach the next. The table is compared row by row with the form's component list, so its order
// matters as much as its values. The later tests cover label sizing, read-only fields, Tab order,
// recalculation while typing, window size limits and accessible names. Those that need focus or a
// native window call Show first.
struct Placement {
  const char* name;
  const char* className;
  const char* parent;
  int left, top, width, height;  // width -1: a label whose width follows its text
  // Null for the images, which skips the text comparison.
  const char* text;
};

// The window as designed; label sizes are those of the 8-point "MS Sans Serif" the layout was
// drawn with (13-pixel lines).
const Placement kPlacements[] = {
    {"GroupA", "TGroupBox", "Form1", 0, 0, 120, 105, "Vettore a"},
    {"Label1", "TLabel", "GroupA", 8, 16, 40, 13, "Intensità"},
    {"Label2", "TLabel", "GroupA", 8, 56, 33, 13, "Angolo"},
    {"Image1", "TImage", "GroupA", 104, 8, 10, 10, nullptr},
    {"IntensitaA", "TEdit", "GroupA", 8, 32, 89, 21, "120"},
    {"AngoloA", "TEdit", "GroupA", 8, 72, 89, 21, "20"},
    {"GroupB", "TGroupBox", "Form1", 128, 0, 120, 105, "Vettore b"},
    {"Label4", "TLabel", "GroupB", 8, 56, 33, 13, "Angolo"},
    {"Label5", "TLabel", "GroupB", 8, 16, 40, 13, "Intensità"},
    {"Image2", "TImage", "GroupB", 104, 8, 10, 10, nullptr},
    {"AngoloB", "TEdit", "GroupB", 8, 72, 89, 21, "60"},
    {"IntensitaB", "TEdit", "GroupB", 8, 32, 89, 21, "80"},
    {"GroupSum", "TGroupBox", "Form1", 256, 0, 120, 105, "Vettore (a+b)"},
    {"Label3", "TLabel", "GroupSum", 8, 56, 33, 13, "Angolo"},
    {"Label6", "TLabel", "GroupSum", 8, 16, 40, 13, "Intensità"},
    {"Image3", "TImage", "GroupSum", 104, 8, 10, 10, nullptr},
    {"AngoloS", "TEdit", "GroupSum", 8, 76, 89, 21, "35"},
    {"IntensitaS", "TEdit", "GroupSum", 8, 32, 89, 21, "188"},
    {"GroupDiff", "TGroupBox", "Form1", 384, 0, 120, 105, "Vettore (a-b)"},
    {"Label7", "TLabel", "GroupDiff", 8, 56, 33, 13, "Angolo"},
    {"Label8", "TLabel", "GroupDiff", 8, 16, 40, 13, "Intensità"},
    {"Image4", "TImage", "GroupDiff", 104, 8, 10, 10, nullptr},
    {"AngoloD", "TEdit", "GroupDiff", 8, 72, 89, 21, "339"},
    {"IntensitaD", "TEdit", "GroupDiff", 8, 32, 89, 21, "78"},
    {"GroupAnteprima", "TGroupBox", "Form1", 0, 112, 505, 337, "Grafico"},
    {"Anteprima", "TImage", "GroupAnteprima", 8, 16, 489, 313, nullptr},
    {"Label12", "TLabel", "GroupAnteprima", 190, 20, -1, 13, "V2y = 69"},
    {"Label9", "TLabel", "GroupAnteprima", 16, 20, -1, 13, "V1x = 112"},
    {"Label10", "TLabel", "GroupAnteprima", 70, 20, -1, 13, "V1y = 41"},
    {"Label11", "TLabel", "GroupAnteprima", 136, 20, -1, 13, "V2x = 39"},
    {"Label13", "TLabel", "GroupAnteprima", 264, 20, -1, 13, "Vsx = 154"},
    {"Label14", "TLabel", "GroupAnteprima", 320, 20, -1, 13, "Vsy = 107"},
    {"Label15", "TLabel", "GroupAnteprima", 392, 20, -1, 13, "Vdx = 72"},
    {"Label16", "TLabel", "GroupAnteprima", 448, 20, -1, 13, "Vdy = -27"},
    {"Label17", "TLabel", "GroupAnteprima", 16, 304, -1, 13, "a Scalar b =    7354.03"},
};

TEST_F(WindowTest, ControlsMatchTheDesignedLayout) {
  EXPECT_EQ(form->Caption(), "Zarvento");
  EXPECT_EQ(form->ClientWidth(), 505);
  EXPECT_EQ(form->ClientHeight(), 449);
  // Stops the test on a mismatch, because the loop below indexes Components() by table row and
  // would run past the end of a shorter list.
  ASSERT_EQ(form->Components().size(), std::size(kPlacements));
  for (std::size_t i = 0; i < std::size(kPlacements); ++i) {
    const Placement& p = kPlacements[i];
    const TControl* c = form->Components()[i].get();  // creation order is the layout's order
    // Adds the control's name to a failure message, which would otherwise not tell which row was
    // being compared.
    SCOPED_TRACE(p.name);
    EXPECT_EQ(c->Name(), p.name);
    EXPECT_EQ(c->ClassName(), p.className);
    EXPECT_EQ(c->Parent()->Name(), p.parent);
    EXPECT_EQ(c->Left(), p.left);
    EXPECT_EQ(c->Top(), p.top);
    EXPECT_EQ(c->Height(), p.height);
    if (p.width >= 0) {
      EXPECT_EQ(c->Width(), p.width);
    }
    // The numbers agree with the starting inputs, 120 at 20 degrees and 80 at 60 degrees: 120 *
    // cos 20 = 112.76 appears as 112, fraction dropped, and 120 * 80 * cos 40 = 7354.03.
    if (p.text != nullptr) {
      EXPECT_EQ(c->GetText(), p.text);
    }
  }
}

TEST_F(WindowTest, LabelsFitTheirTexts) {
  // An empty label measures as one space: 3 pixels in the window's font.
  form->Label17->SetCaption("");
  EXPECT_EQ(form->Label17->Width(), 3);
  // Wider text, wider label; the left edge stays.
  const int before = form->Label9->Width();
  // The smallest 32-bit integer, the longest text an int can put after the equals sign.
  form->Label9->SetCaption("V1x = -2147483648");
  EXPECT_GT(form->Label9->Width(), before);
  EXPECT_EQ(form->Label9->Left(), 16);
}

TEST_F(WindowTest, OnlyTheInputsAreEditable) {
  for (TEdit* e : {form->IntensitaA, form->AngoloA, form->IntensitaB, form->AngoloB})
    EXPECT_FALSE(e->ReadOnly());
  for (TEdit* e : {form->IntensitaS, form->AngoloS, form->IntensitaD, form->AngoloD})
    EXPECT_TRUE(e->ReadOnly());
}

std::vector<std::string> names(const std::vector<TControl*>& controls) {
  std::vector<std::string> out;
  out.reserve(controls.size());
  for (const TControl* c : controls) out.push_back(c->Name());
  return out;
}

// The same order as the TEdit rows of kPlacements. Outside the first group the angle comes before
// the intensity, although it sits lower in the box.
const std::vector<std::string> kKeyboardOrder = {"IntensitaA", "AngoloA",   "AngoloB",
                                                 "IntensitaB", "AngoloS",   "IntensitaS",
                                                 "AngoloD",    "IntensitaD"};

TEST_F(WindowTest, TabKeyFollowsTheKeyboardOrder) {
  EXPECT_EQ(names(form->TabOrderList()), kKeyboardOrder);
  form->Show();
  QApplication::setActiveWindow(form->Widget());
  // Qt reports a focus widget for the active window, so the test waits for activation before it
  // sets the focus and sends keys.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
  form->IntensitaA->Widget()->setFocus();
  std::vector<std::string> visited;
  // Runs nine times for eight fields: the ninth pass records where the eighth Tab led, which shows
  // the wrap to the start.
  for (std::size_t i = 0; i <= kKeyboardOrder.size(); ++i) {
    const QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // Translates the focused Qt widget back to a component name. A widget that belongs to no
    // component adds nothing, so the final comparison fails.
    for (const auto& c : form->Components())
      if (c->Widget() == focused) visited.push_back(c->Name());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  std::vector<std::string> expected = kKeyboardOrder;
  expected.push_back("IntensitaA");  // round again
  EXPECT_EQ(visited, expected);
}

TEST_F(WindowTest, TypingRunsOneCyclePerKeystroke) {
  int cycles = 0;
  // Keeps the form's own handler so the counting wrapper can pass the event on and the real
  // calculation still runs.
  const TNotifyEvent change = form->AngoloA->OnChange;
  form->AngoloA->OnChange = [&](TControl* sender) {
    ++cycles;
    change(sender);
  };
  QWidget* edit = form->AngoloA->Widget();
  // Selecting everything first makes the deletion of "20" a single change, hence one cycle instead
  // of two.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);  // empty: the cycle stops at once
  EXPECT_EQ(cycles, 1);
  // The label still shows the result for the old angle, since an empty field ends the cycle before
  // any output.
  EXPECT_EQ(form->Label17->Caption(), "a Scalar b =    7354.03");
  QTest::keyClicks(edit, "-30");
  // Three more cycles, for "-", "-3" and "-30". The lone minus sign is the one text that fails to
  // convert, so one error is collected.
  EXPECT_EQ(cycles, 4);
  EXPECT_EQ(errors, std::vector<std::string>{"'-' is not a valid integer value."});
  EXPECT_EQ(form->AngoloA->Text(), "-30");
  // The vector holds the angle brought into the full circle, -30 + 360 = 330, while the field
  // keeps what was typed. 120 * cos 330 = 103.92 then shows as 103.
  EXPECT_EQ(form->VettoreA->GetAngolo(), 330);
  EXPECT_EQ(form->Label9->Caption(), "V1x = 103");
}

TEST_F(WindowTest, EnlargingTheWindowMovesAndResizesNothing) {
  form->Show();
  form->Widget()->resize(900, 700);
  // Lets Qt deliver the pending resize events, so the sizes below are read after any reaction to
  // them.
  QApplication::processEvents();
  EXPECT_EQ(form->ClientWidth(), 900);
  EXPECT_EQ(form->Anteprima->Width(), 489);
  EXPECT_EQ(form->Anteprima->Height(), 313);
  EXPECT_EQ(form->GroupAnteprima->Width(), 505);
  EXPECT_EQ(form->Label17->Caption(), "a Scalar b =    7354.03");
}

// The window grows to any screen's size (8K: 7680 x 4320) and no further: its picture in memory
// stays bounded when it is asked for 32767 x 32767, the most X allows.
TEST_F(WindowTest, TheWindowsLargestSizeFitsAnyScreenAndBoundsItsMemory) {
  form->Show();
  QWidget* window = form->Widget();
  const QSize largest = window->maximumSize();
  EXPECT_GE(largest.width(), 7680);
  EXPECT_GE(largest.height(), 4320);
  // 256 MiB, room for 67,108,864 pixels. A 7680 x 4320 window needs 132,710,400 bytes, about half
  // of that.
  constexpr qint64 kPictureBytes = qint64{256} << 20;  // four bytes a pixel
  // Checked before the resize and fatal, so a missing limit ends the test instead of allocating a
  // huge picture. The product is 64-bit because 32767 x 32767 x 4 does not fit in 32 bits.
  ASSERT_LE(qint64{largest.width()} * largest.height() * 4, kPictureBytes)
      << largest.width() << " x " << largest.height();
  window->resize(32767, 32767);
  QApplication::processEvents();
  EXPECT_EQ(window->size(), largest);
  ASSERT_NE(window->windowHandle(), nullptr);
  // The native window must obey the limit too, not just the widget's own record of its size.
  EXPECT_EQ(window->windowHandle()->size(), largest);
  EXPECT_EQ(form->Anteprima->Width(), 489);  // nothing inside grows with it
}

// Returns an empty string when Qt has no accessible interface for the widget, so the caller sees a
// failed comparison and not a crash.
std::string accessibleName(const TControl* control) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control->Widget());
  return accessible != nullptr ? accessible->text(QAccessible::Name).toStdString() : "";
}

// An edit has no caption of its own, so its expected name joins the group's caption and the
// label's: "Vettore a" and "Intensità". A label is announced by its text.
TEST_F(WindowTest, ScreenReadersGetNamesAndValues) {
  EXPECT_EQ(accessibleName(form->IntensitaA), "Vettore a, Intensità");
  EXPECT_EQ(accessibleName(form->AngoloB), "Vettore b, Angolo");
  EXPECT_EQ(accessibleName(form->IntensitaS), "Vettore (a+b), Intensità");
  EXPECT_EQ(accessibleName(form->AngoloD), "Vettore (a-b), Angolo");
  EXPECT_EQ(accessibleName(form->Label9), "V1x = 112");
  EXPECT_EQ(accessibleName(form->Label17), "a Scalar b =    7354.03");
  QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(form->IntensitaS->Widget());
  ASSERT_NE(edit, nullptr);
  // The number is exposed as the value, apart from the name, so a reader can announce both.
  EXPECT_EQ(edit->text(QAccessible::Value).toStdString(), "188");
}

}  // namespace
