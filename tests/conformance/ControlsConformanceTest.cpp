// SPDX-License-Identifier: GPL-3.0-or-later
// The controls' promises, checked on every backend: this one source runs on the desktop's
// toolkit (CTest, Qt's offscreen platform) and on the browser's page (scripts/web test, headless
// Chromium). What a person does comes from Person.h, which each backend implements.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/TApplication.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TForm.h"
#include "platform/controls/TFullScreenView.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TPopupMenu.h"
#include "tests/conformance/Person.h"

namespace {

// Two edits, two labels on one line and a focusable image.
class ConformanceForm : public TForm {
 public:
  // Builds the fixed layout the tests rely on. Label1 starts at 8 and Label2 at 60 on the same
  // line, which leaves Label1 52 pixels before it meets its neighbour.
  ConformanceForm() : TForm("TConformanceForm") {
    SetClientSize(320, 200);
    Edit1 = AddControl<TEdit>(*this, "Edit1");
    Edit1->SetBounds(8, 8, 120, 21);
    Edit1->SetTabOrder(0);
    Edit2 = AddControl<TEdit>(*this, "Edit2");
    Edit2->SetBounds(8, 36, 120, 21);
    Edit2->SetTabOrder(1);
    Label1 = AddControl<TLabel>(*this, "Label1");
    Label1->SetBounds(8, 70, 10, 13);
    Label2 = AddControl<TLabel>(*this, "Label2");
    Label2->SetBounds(60, 70, 10, 13);
    Image1 = AddControl<TImage>(*this, "Image1");
    Image1->SetBounds(150, 8, 100, 100);
    // Lets the image take the keyboard focus, so a test can press keys with no edit focused.
    Image1->SetFocusable(true);
    // Comes after both SetTabOrder calls, since it puts their numbers into effect.
    ApplyTabOrder();
  }
  TEdit* Edit1;
  TEdit* Edit2;
  TLabel* Label1;
  TLabel* Label2;
  TImage* Image1;
};

// Gives each test a new form that is shown and active, so that key presses have a window to go to.
// If Activate fails fatally, GoogleTest skips the test body.
class Conformance : public testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<ConformanceForm>();
    form->Show();
    person::Activate(*form);
  }
  void TearDown() override { form.reset(); }
  std::unique_ptr<ConformanceForm> form;
};

TEST_F(Conformance, CtrlZInAnEditUndoesItsTypingAndElsewhereRunsTheFormsShortcut) {
  int undos = 0;
  int redos = 0;
  form->AddShortcut("Ctrl+Z", [&](TControl*) { ++undos; });
  form->AddShortcut("Ctrl+Shift+Z", [&](TControl*) { ++redos; });
  int changes = 0;
  form->Edit1->OnChange = [&](TControl*) { ++changes; };

  person::Type(*form->Edit1, "7");
  ASSERT_EQ(form->Edit1->Text(), "7");
  person::Press("Ctrl+Z");
  EXPECT_EQ(form->Edit1->Text(), "");
  person::Press("Ctrl+Shift+Z");
  EXPECT_EQ(form->Edit1->Text(), "7");
  // One change each for the typing, the undo and the redo.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(undos, 0) << "the edit's own undo, not the form's";
  EXPECT_EQ(redos, 0);

  // With the focus off the edit, the same keys must reach the form's shortcuts: each counter goes
  // from 0 to 1 and the edit keeps its "7".
  form->Image1->SetFocus();
  ASSERT_TRUE(person::WaitUntil([&] { return form->Image1->Focused(); }));
  person::Press("Ctrl+Z");
  person::Press("Ctrl+Shift+Z");
  EXPECT_EQ(undos, 1);
  EXPECT_EQ(redos, 1);
  EXPECT_EQ(form->Edit1->Text(), "7");
}

TEST_F(Conformance, ResizingTheFormRunsOnResize) {
  int resizes = 0;
  form->OnResize = [&](TControl*) { ++resizes; };
  form->SetClientSize(360, 220);
  // The resize may arrive as a later event, and the number of calls is left open: one or more will
  // do.
  EXPECT_TRUE(person::WaitUntil([&] { return resizes > 0; }));
  EXPECT_EQ(form->ClientWidth(), 360);
  EXPECT_EQ(form->ClientHeight(), 220);
}

TEST_F(Conformance, TheFocusGoesBackWhereItWasWhenTheFullScreenViewCloses) {
  form->Edit2->SetFocus();
  ASSERT_TRUE(person::WaitUntil([&] { return form->Edit2->Focused(); }));
  TFullScreenView view(*form);
  view.Show();
  // Waits until the edit has really lost the focus; otherwise the last check could pass without
  // the focus ever having moved.
  ASSERT_TRUE(person::WaitUntil([&] { return view.Showing() && !form->Edit2->Focused(); }));
  person::Press("Escape");
  EXPECT_TRUE(person::WaitUntil([&] { return !view.Showing(); }));
  EXPECT_TRUE(person::WaitUntil([&] { return form->Edit2->Focused(); }));
}

TEST_F(Conformance, ACutLabelShowsAnEllipsisAndIsNamedByItsWholeCaption) {
  const std::string caption = "a caption far too long for the room it has";
  form->Label1->SetCaption(caption);
  const std::string shown = form->Label1->ShownCaption();
  ASSERT_NE(shown, caption);
  // The ellipsis is one character but three bytes in UTF-8, hence the 3 here and in the prefix
  // check below.
  EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
  EXPECT_EQ(caption.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0) << shown;
  // The room ends where Label2 begins: 60 - 8 = 52 pixels.
  EXPECT_LE(form->Label1->Width(), form->Label2->Left() - form->Label1->Left());
  EXPECT_EQ(form->Label1->Hint(), caption);
  EXPECT_EQ(person::AccessibleName(*form->Label1), caption);

  // Room again: the whole caption, no hint.
  form->Label2->SetLeft(300);
  // Only the neighbour moved, to leave 292 pixels, so the label must measure its room again
  // without a new SetCaption.
  EXPECT_EQ(form->Label1->ShownCaption(), caption);
  EXPECT_EQ(form->Label1->Hint(), "");
  EXPECT_EQ(person::AccessibleName(*form->Label1), caption);
}

// A text the program sets is cut to the edit's capacity as a pasted one is, to whole characters.
TEST_F(Conformance, ProgramSetTextIsCutToTheEditsCapacity) {
  const std::string face = "\U0001F600";  // two UTF-16 units
  const int capacity = TEdit::kCapacity;
  struct Case {
    std::string text;
    std::string held;
  };
  // Capacity counts UTF-16 units. After capacity - 1 letters only half of the face would fit, so
  // it is dropped whole; after capacity - 2 it fits exactly. That held text is capacity + 2 bytes
  // long, as the face takes four bytes in UTF-8.
  const std::vector<Case> cases = {
      {std::string(capacity + 100, 'x'), std::string(capacity, 'x')},
      {std::string(capacity - 1, 'a') + face, std::string(capacity - 1, 'a')},
      {std::string(capacity - 2, 'a') + face, std::string(capacity - 2, 'a') + face},
      {std::string(capacity, 'b'), std::string(capacity, 'b')},
  };
  using Setter = void (TEdit::*)(const std::string&);
  for (const Setter set : {&TEdit::SetText, &TEdit::SetTextQuietly, &TEdit::ReplaceText}) {
    for (const Case& c : cases) {
      // Empties the edit so that a setter that does nothing cannot pass on the text left by the
      // case before.
      form->Edit1->SetTextQuietly("");
      (form->Edit1->*set)(c.text);
      const std::string held = form->Edit1->Text();
      EXPECT_EQ(held.size(), c.held.size());
      // Compared inside EXPECT_TRUE so that a failure reports the length and not both long texts.
      EXPECT_TRUE(held == c.held) << "a text of " << c.text.size() << " bytes";
    }
  }
}

// The handlers stand for a drag: down takes the capture, moves count only while it is held, and
// either up or Escape releases it. The cancel must arrive as an Escape key press, with no "up"
// that would complete the drag.
TEST_F(Conformance, ACancelledTouchIsUndoneAsEscapeUndoesADrag) {
  TImage& image = *form->Image1;
  std::vector<std::string> events;
  image.OnMouseDown = [&](TControl*, TMouseButton, TShiftState, int, int) {
    events.push_back("down");
    image.SetMouseCapture(true);
  };
  image.OnMouseMove = [&](TControl*, TShiftState, int, int) {
    if (image.MouseCapture()) events.push_back("move");
  };
  image.OnMouseUp = [&](TControl*, TMouseButton, TShiftState, int, int) {
    events.push_back("up");
    image.SetMouseCapture(false);
  };
  image.OnKeyDown = [&](TControl*, std::uint16_t& key, TShiftState) {
    if (key != VK_ESCAPE) return;
    events.push_back("escape");
    image.SetMouseCapture(false);
    // A key set to 0 counts as handled and goes no further.
    key = 0;
  };
  person::PointerDown(image, 20, 20);
  person::PointerMove(image, 30, 25);
  person::PointerCancel(image);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "move", "escape"}));
  EXPECT_FALSE(image.MouseCapture());
}

TEST(ConformanceTitle, TheTitleIsTheExecutablesNameWithTheFirstLetterAsWritten) {
  struct Case {
    const char* path;
    const char* title;
  };
  // The title runs from the last slash to the first dot after it, so the dot in "a.b" does not
  // matter and ".hidden" gives an empty title. The first letter stays as written and the rest
  // become lower case, also outside ASCII.
  const Case cases[] = {
      {"/usr/bin/zarvento", "zarvento"},
      {"/usr/bin/ZARVENTO", "Zarvento"},
      {"/opt/a.b/Vettori.bin.old", "Vettori"},
      {"C:/Programmi/ÉTUDE.EXE", "Étude"},
      {"/x/ÀÈÌÒÙ", "Àèìòù"},
      {"/x/ΒΕΚΤΟΡ", "Βεκτορ"},
      {"/x/ДВА", "Два"},
      {"/x/.hidden", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleFromExecutable(c.path), c.title) << c.path;
}

TEST_F(Conformance, ARadioItemUnchecksTheOthersOfItsGroupOnly) {
  TPopupMenu menu(*form->Image1);
  int clicks = 0;
  const auto count = [&](TControl*) { ++clicks; };
  // The references are used after more items are added, so adding must not move the earlier ones;
  // Find is later held to the same address.
  TMenuItem& small = menu.AddRadio(1, "Piccolo", "", count);
  TMenuItem& large = menu.AddRadio(1, "Grande", "", count);
  TMenuItem& red = menu.AddRadio(2, "Rosso", "", count);
  TMenuItem& names = menu.AddCheck("Nomi", "", count);
  // SetChecked does not run the handler: the final count of 3 comes from the three Click calls
  // alone.
  small.SetChecked(true);
  red.SetChecked(true);
  large.Click();
  EXPECT_FALSE(small.Checked());
  EXPECT_TRUE(large.Checked());
  EXPECT_TRUE(red.Checked()) << "another group";
  // A check item toggles with each click, whereas a radio item's click checks it and clears its
  // group.
  names.Click();
  EXPECT_TRUE(names.Checked());
  names.Click();
  EXPECT_FALSE(names.Checked());
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(menu.Find("Grande"), &large);
  EXPECT_EQ(menu.Find("Blu"), nullptr);
}

// Fine wheels add up to notches; one event of several notches runs the handler for each. (The
// edit has the focus: on the page the wheel over any other edit scrolls the page.)
TEST_F(Conformance, TheWheelRunsItsHandlersOncePerWholeNotch) {
  int ups = 0;
  int downs = 0;
  form->Edit1->SetFocus();
  form->Edit1->OnMouseWheelUp = [&](TControl*) { ++ups; };
  form->Edit1->OnMouseWheelDown = [&](TControl*) { ++downs; };
  struct Step {
    int eighths;
    int ups;
    int downs;
  };
  // The ups and downs are running totals. 100 + 20 makes the first notch of 120, -240 gives two
  // downs at once, 30 + 30 + 60 gives the second up, and -90 - 30 the third down.
  const Step steps[] = {{100, 0, 0}, {20, 1, 0},  {-240, 1, 2}, {30, 1, 2}, {30, 1, 2},
                        {60, 2, 2},  {360, 5, 2}, {-90, 5, 2},  {-30, 5, 3}};
  for (const Step& step : steps) {
    person::Wheel(*form->Edit1, step.eighths);
    EXPECT_EQ(ups, step.ups) << "after " << step.eighths;
    EXPECT_EQ(downs, step.downs) << "after " << step.eighths;
  }
}

}  // namespace
