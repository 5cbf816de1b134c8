// SPDX-License-Identifier: GPL-3.0-or-later
// What the window gives a screen reader and a reader of the screen: the plot's description and
// shortcut, the swatches' names, labels cut rather than covered, one light palette.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/controls/qt/LightPalette.h"
#include "tests/CaseName.h"
#include "tests/WindowFixture.h"

namespace {

// Checks the window through two views of the same controls: the form's own properties and the
// accessibility interfaces Qt hands to a screen reader. The tests on WindowTest work on the
// fixture's form, change inputs through its edits and read back descriptions, captions, hints and
// focus. The palette tests compare colours and a whole picture of the window, before and after a
// switch to dark. This helper asks Qt for the interface of a control's widget.
QAccessibleInterface* accessibleOf(const TControl* control) {
  return QAccessible::queryAccessibleInterface(control->Widget());
}

// Used twice: as the end of a complete description and, after a stopped calculation, as the
// previous results. The spaces count: one follows the equals sign and three pad 7354.03 to a field
// of ten characters.
const std::string kDefaultResults =
    "Vettore (a+b), rosso: intensità 188, angolo 35, Vsx = 154, Vsy = 107. "
    "Vettore (a-b), bianco: intensità 78, angolo 339, Vdx = 72, Vdy = -27. "
    "a Scalar b =    7354.03.";

TEST_F(WindowTest, PlotDescribesTheDefaultExample) {
  const std::string expected =
      "Vettore a, verde: intensità 120, angolo 20, V1x = 112, V1y = 41. "
      "Vettore b, blu: intensità 80, angolo 60, V2x = 39, V2y = 69. " +
      kDefaultResults;
  EXPECT_EQ(form->Anteprima->AccessibleDescription(), expected);
  // The same text is read again through Qt's interface, since a screen reader sees that and not
  // the control's property.
  QAccessibleInterface* plot = accessibleOf(form->Anteprima);
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->role(), QAccessible::Graphic);
  EXPECT_EQ(plot->text(QAccessible::Name).toStdString(), "Grafico");
  EXPECT_EQ(plot->text(QAccessible::Description).toStdString(), expected);
  EXPECT_NE(plot->text(QAccessible::Help).toStdString().find("Alt+G"), std::string::npos);
}

struct StoppedCycle {
  const char* name;
  // A pointer to member, because the rows are shared by the tests while the form belongs to the
  // running one; the test applies it to its own form.
  TEdit* TForm1::*edit;
  const char* text;
  const char* start;  // what the description says before the previous results
};

// WindowTest is already a GoogleTest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class PlotDescriptionTest : public WindowTest, public testing::WithParamInterface<StoppedCycle> {};

TEST_P(PlotDescriptionTest, SaysWhereTheCycleStopped) {
  TEdit* edit = (*form).*GetParam().edit;
  ASSERT_NE(edit, nullptr);
  // Taken before the edit is spoiled, so that the last check can demand exactly the same
  // description after the repair.
  const std::string before = form->Anteprima->AccessibleDescription();
  const std::string original = edit->Text();
  edit->ReplaceText(GetParam().text);
  EXPECT_EQ(
      form->Anteprima->AccessibleDescription(),
      std::string(GetParam().start) + ". Risultati del calcolo precedente: " + kDefaultResults);
  // Put right again, the next cycle completes and says so.
  edit->ReplaceText(original);
  EXPECT_EQ(form->Anteprima->AccessibleDescription(), before);
}

// The rows cover an error and an empty field in each vector, as the plot is left differently. In
// a, an error leaves the axes alone and an empty field leaves the old plot; in b, both leave the
// axes and vector a.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotDescriptionTest,
    testing::Values(
        StoppedCycle{"ErrorInA", &TForm1::IntensitaA, "q",
                     "Calcolo interrotto: Vettore a non è un numero intero valido; il grafico "
                     "mostra solo gli assi"},
        StoppedCycle{"EmptyA", &TForm1::AngoloA, "",
                     "Calcolo interrotto: Vettore a ha un campo vuoto; il grafico non è cambiato"},
        StoppedCycle{"ErrorInB", &TForm1::AngoloB, "-",
                     "Calcolo interrotto: Vettore b non è un numero intero valido; il grafico "
                     "mostra gli assi e il vettore a"},
        StoppedCycle{"EmptyB", &TForm1::IntensitaB, "",
                     "Calcolo interrotto: Vettore b ha un campo vuoto; il grafico mostra gli assi "
                     "e il vettore a"}),
    CaseName());

TEST_F(WindowTest, AltGFocusesThePlotOutsideTheTabOrder) {
  const std::vector<TControl*> order = form->TabOrderList();
  form->Show();
  QApplication::setActiveWindow(form->Widget());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
  // Starts in an edit, where the shortcut has to work without its letter reaching the text.
  form->AngoloB->SetFocus();
  ASSERT_TRUE(form->AngoloB->Focused());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
  EXPECT_TRUE(form->Anteprima->Focused());
  EXPECT_TRUE(accessibleOf(form->Anteprima)->state().focused);
  EXPECT_EQ(form->AngoloB->Text(), "60");  // the key typed nothing
  EXPECT_EQ(form->TabOrderList(), order);
  // The plot takes the focus by shortcut but must not become a stop for Tab, so the tab flag has
  // to be absent from its focus policy.
  EXPECT_FALSE(form->Anteprima->Widget()->focusPolicy() & Qt::TabFocus);
  // Tab leaves the plot for the edits again.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_NE(std::find_if(order.begin(), order.end(), [](TControl* c) { return c->Focused(); }),
            order.end());
}

TEST_F(WindowTest, SwatchesAreNamedByVectorAndColour) {
  const std::pair<TImage*, const char*> swatches[] = {{form->Image1, "Vettore a, verde"},
                                                      {form->Image2, "Vettore b, blu"},
                                                      {form->Image3, "Vettore (a+b), rosso"},
                                                      {form->Image4, "Vettore (a-b), bianco"}};
  for (const auto& [swatch, name] : swatches) {
    QAccessibleInterface* accessible = accessibleOf(swatch);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), name);
    EXPECT_EQ(accessible->role(), QAccessible::Graphic);
  }
}

// The labels over the plot, left to right.
std::vector<TLabel*> stripLabels(const TForm1& f) {
  // The order matters: the test of long labels compares each label with its successor and with the
  // entry of kStripLefts at the same index.
  return {f.Label9, f.Label10, f.Label11, f.Label12, f.Label13, f.Label14, f.Label15, f.Label16};
}

TEST_F(WindowTest, LabelsThatFitAreWholeWithoutTooltip) {
  for (TLabel* label : stripLabels(*form)) {
    EXPECT_EQ(label->ShownCaption(), label->Caption());
    EXPECT_EQ(label->Hint(), "");
  }
}

// The gaps are the room a label has: Label15, at index 6, starts at 392 and its neighbour at 448,
// which leaves it 56 pixels.
const int kStripLefts[] = {16, 70, 136, 190, 264, 320, 392, 448};

TEST_F(WindowTest, LabelsTooLongAreCutWithAnEllipsisNotCovered) {
  // The vectors are perpendicular, so a-b has the magnitude 141420.6, truncated to 141420; its
  // angle, far below one degree, truncates to 0, hence Vdx = 141420.
  setInputs("100000", "45", "99999", "135");
  EXPECT_EQ(form->Label15->Caption(), "Vdx = 141420");
  const std::vector<TLabel*> strip = stripLabels(*form);
  int cut = 0;
  for (std::size_t i = 0; i < strip.size(); ++i) {
    TLabel* label = strip[i];
    SCOPED_TRACE(label->Name() + ": " + label->ShownCaption());
    // The last label has no neighbour, so the group's width is its limit.
    const int rightEdge =
        i + 1 < strip.size() ? strip[i + 1]->Left() : form->GroupAnteprima->Width();
    EXPECT_LE(label->Left() + label->Width(), rightEdge);  // nothing runs under the next label
    EXPECT_EQ(label->Left(), kStripLefts[i]);              // where the layout puts it
    // The name read aloud stays the full caption even where the drawn text is cut.
    EXPECT_EQ(accessibleOf(label)->text(QAccessible::Name).toStdString(), label->Caption());
    if (label->ShownCaption() == label->Caption()) {
      EXPECT_EQ(label->Hint(), "");
      continue;
    }
    ++cut;
    const std::string shown = label->ShownCaption();
    const std::string ellipsis = "\xe2\x80\xa6";
    // At least one byte of the caption must precede the ellipsis; this also keeps the subtractions
    // below from wrapping around.
    ASSERT_GT(shown.size(), ellipsis.size());
    EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // shown text is a prefix of the caption.
    EXPECT_EQ(label->Caption().rfind(shown.substr(0, shown.size() - ellipsis.size()), 0), 0u);
    EXPECT_EQ(label->Hint(), label->Caption());
  }
  // Without this count the loop would also pass if no label had been cut.
  EXPECT_GE(cut, 1);
  // In the window's 8-point font: "Vdx = 1414" would show, then the next label.
  EXPECT_EQ(form->Label15->ShownCaption(), "Vdx = 141\xe2\x80\xa6");
  EXPECT_EQ(form->Label15->Hint(), "Vdx = 141420");

  // Short again: whole again, the tooltip gone.
  setInputs("120", "20", "80", "60");
  for (TLabel* label : strip) {
    EXPECT_EQ(label->ShownCaption(), label->Caption());
    EXPECT_EQ(label->Hint(), "");
  }
}

// The window draws with Qt's light default palette, whatever the platform's palette says.
TEST(LightPaletteTest, IsQtsDefaultLookAndTheApplications) {
  // Without a desktop theme (the offscreen platform) Qt's own default is Fusion's palette.
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  const QPalette light = LightPalette();
  for (int group = 0; group < QPalette::NColorGroups; ++group)
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto g = static_cast<QPalette::ColorGroup>(group);
      const auto r = static_cast<QPalette::ColorRole>(role);
      EXPECT_EQ(light.color(g, r), fusion->standardPalette().color(g, r)) << group << " " << role;
    }
  EXPECT_EQ(QApplication::palette(), light);
  // Qt can hold a separate palette for a widget class, so the application's palette alone does not
  // settle what the edits use.
  EXPECT_EQ(QApplication::palette("QLineEdit"), light);
}

TEST_F(WindowTest, DarkPaletteNeitherReachesPlotNorTexts) {
  form->Show();
  form->Anteprima->SetFocus();    // no blinking caret in the pictures
  QApplication::processEvents();  // the focus, and the plot's focus mark, arrive
  // Taken once the focus has left the edits, because the final comparison is exact and a caret
  // would make the pictures differ.
  const QImage before = form->Widget()->grab().toImage();
  QPalette dark = LightPalette();
  for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
    dark.setColor(role, QColor(0x32, 0x32, 0x32));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(role, QColor(0xf0, 0xf0, 0xf0));
  // A desktop switching to a dark theme: Qt's class palettes and a theme-change event.
  for (const char* className : {"QLabel", "QLineEdit", "QGroupBox"})
    QApplication::setPalette(dark, className);
  QEvent themeChange(QEvent::ThemeChange);
  // The event goes to the native window behind the form, which is there because the form has been
  // shown.
  QApplication::sendEvent(form->Widget()->windowHandle(), &themeChange);
  QApplication::processEvents();
  form->Change(form.get());
  QApplication::processEvents();
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xefefefu);
  EXPECT_EQ(form->Widget()->grab().toImage(), before);
}

}  // namespace
