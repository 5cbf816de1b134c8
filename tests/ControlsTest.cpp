// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QTimer>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/controls/EventBoundary.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TForm.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/qt/BitmapImage.h"
#include "platform/graphics/TColor.h"
#include "platform/rtl/Exceptions.h"
#include "tests/CaseName.h"
#include "tests/SmallForm.h"
#include "tools/layoutgen/LayoutReader.h"

namespace {

// The title the application made from this test program's name.
std::string ApplicationTitle() {
  // Derived with the function that the TitleTest rows check, so the expected title follows the
  // test program if that is renamed.
  return TitleFromExecutable(QCoreApplication::applicationFilePath().toStdString());
}

// Reads the whole file in binary mode, so the layout reader gets the bytes and line ends exactly
// as they are stored.
std::string smallLayoutText() {
  std::ifstream in(ZARVENTO_SMALL_LAYOUT, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LayoutLoaderTest, BuildsControlsWithoutRunningChangeEvents) {
  TSmallForm form;
  // Building the form puts "stored" into the edit, and that must not count as a change.
  EXPECT_EQ(form.changes, 0);
  EXPECT_EQ(form.Name(), "Small");
  EXPECT_EQ(form.Edit1->Name(), "Edit1");
  EXPECT_EQ(form.Edit1->Text(), "stored");
  EXPECT_EQ(form.Edit1->Left(), 4);
  EXPECT_EQ(form.Edit1->Width(), 60);
  EXPECT_EQ(form.Label1->Caption(), "It's");
  EXPECT_EQ(form.Label1->Parent(), &form);
  // "[*]" and "&" have special meanings in Qt window titles and labels, but the caption must give
  // them back as written.
  EXPECT_EQ(form.Caption(), "Small [*] & co");
  form.Edit1->SetText("typed");
  EXPECT_EQ(form.changes, 1);
  form.Edit1->SetText("typed");  // unchanged: no event
  EXPECT_EQ(form.changes, 1);
  form.Edit1->ReplaceText("typed");  // always exactly one event
  EXPECT_EQ(form.changes, 2);
}

// What the layout reader itself rejects, before any code is generated. What the generator
// rejects and what fails to compile (an unknown property, event, handler, colour or a value of
// the wrong kind) are the bad_layout_* cases in tests/CMakeLists.txt.
struct BadLayout {
  const char* name;
  // Owns its text, because the rows are put together from temporary strings.
  std::string layout;
  const char* message;
};

// Changes the first match only, in a copy taken by value. `from` must occur in the text: otherwise
// find returns npos and replace throws std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

class LayoutSyntaxTest : public testing::TestWithParam<BadLayout> {};

TEST_P(LayoutSyntaxTest, IsAnErrorNamingTheLine) {
  try {
    ReadLayout(GetParam().layout);
    // Reached only when the bad layout was accepted. An exception of another type is not caught
    // here and fails the test as well.
    FAIL() << "read";
  } catch (const EReadError& e) {
    // The whole message is compared, line number included, so a right complaint about the wrong
    // line fails too.
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// Read once and then only copied, so each row made from it differs from a good layout in one
// place.
const std::string kSmall = smallLayoutText();

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutSyntaxTest,
    testing::Values(
        BadLayout{"MissingEnd", kSmall.substr(0, kSmall.rfind("end")),
                  "layout line 15: missing 'end' for Small"},
        BadLayout{"UnterminatedText", replaced(kSmall, "'stored'", "'stored"),
                  "layout line 9: unterminated text"},
        BadLayout{"TextAfterClosingQuote", replaced(kSmall, "'stored'", "'stored' x"),
                  "layout line 9: unexpected characters after text"},
        BadLayout{"SecondTopLevelObject", kSmall + "object Other: TSmallForm\nend\n",
                  "layout line 17: a second top-level object"},
        BadLayout{"StrayEnd", kSmall + "end\n", "layout line 17: 'end' without 'object'"},
        BadLayout{"PropertyOutsideAnObject", kSmall + "Left = 4\n",
                  "layout line 17: property outside any object"},
        BadLayout{"ObjectWithoutClass", replaced(kSmall, "Edit1: TEdit", "Edit1 TEdit"),
                  "layout line 3: expected 'object Name: Class'"},
        BadLayout{"PropertyWithoutEquals", replaced(kSmall, "Top = 5", "Top 5"),
                  "layout line 5: expected 'Property = value'"},
        BadLayout{"BadPropertyName", replaced(kSmall, "Left = 4", "4Left = 4"),
                  "layout line 4: bad property name '4Left'"},
        BadLayout{"KeywordAsPropertyName", replaced(kSmall, "Left = 4", "object= 4"),
                  "layout line 4: bad property name 'object'"},
        BadLayout{"MissingValue", replaced(kSmall, "Top = 5", "Top ="),
                  "layout line 5: missing value"},
        BadLayout{"OversizedNumber", replaced(kSmall, "Width = 60", "Width = 1234567890"),
                  "layout line 6: bad value '1234567890'"},
        // A letter of another script is no letter of a name, whatever the locale says.
        BadLayout{"NonAsciiName", replaced(kSmall, "Edit1: TEdit", "Edit\u00E91: TEdit"),
                  "layout line 3: expected 'object Name: Class'"},
        BadLayout{"NonAsciiDigit", replaced(kSmall, "Width = 60", "Width = 6\xD9\xA0"),
                  "layout line 6: bad value '6\xD9\xA0'"},
        BadLayout{"Empty", "", "layout line 0: no object"}),
    CaseName());

// The handler holds a reference to the vector, which must therefore outlive it. The tests declare
// the vector before the scope that installs the handler, so it is destroyed after.
ExceptionHandler collectInto(std::vector<std::string>& messages) {
  return
      [&messages](const std::exception_ptr& error) { messages.push_back(ExceptionMessage(error)); };
}

// An exception leaving a handler is caught at the event boundary and reported; the program
// carries on.
TEST(EventBoundaryTest, HandlerExceptionsReachTheInstalledHandler) {
  std::vector<std::string> messages;
  ScopedExceptionHandler collect(collectInto(messages));
  TSmallForm form;
  form.Edit1->SetText("boom");
  // This text makes the form's handler throw something that yields no message of its own, and the
  // report falls back to a fixed one.
  form.Edit1->SetText("odd");
  form.Edit1->SetText("fine");
  EXPECT_EQ(messages, (std::vector<std::string>{"boom went off.", "Unknown exception."}));
  // All three changes are counted: an exception in one event neither undoes the count nor keeps
  // later events from running.
  EXPECT_EQ(form.changes, 3);
}

TEST(EventBoundaryTest, ScopedHandlerPutsBackTheOneBefore) {
  TSmallForm form;
  std::vector<std::string> before, outer, inner;
  // A third handler lies beneath the two under test, so that the end of the outer scope can be
  // seen to bring back this one and not the default.
  ScopedExceptionHandler beforeScope(collectInto(before));
  {
    ScopedExceptionHandler outerScope(collectInto(outer));
    {
      ScopedExceptionHandler innerScope(collectInto(inner));
      form.Edit1->SetText("boom 1");
    }
    // The inner scope has ended, so this error must go to the outer list. Had the handler not been
    // put back, it would land in `inner` or open a message box.
    form.Edit1->SetText("boom 2");
  }
  form.Edit1->SetText("boom 3");
  EXPECT_EQ(inner, std::vector<std::string>{"boom 1 went off."});
  EXPECT_EQ(outer, std::vector<std::string>{"boom 2 went off."});
  EXPECT_EQ(before, std::vector<std::string>{"boom 3 went off."});
}

TEST(EventBoundaryTest, DefaultHandlerShowsAPlainTextErrorBox) {
  TSmallForm form;
  form.Show();
  std::string title, text;
  // The starting values here and for the format differ from those expected below, so a match can
  // only come from the box itself.
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::StandardButtons buttons;
  bool seen = false;
  // The box is modal and holds up SetText, so the answer is queued first and runs in the box's own
  // event loop. Clicking OK at the end lets SetText return.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Leaves only the lambda when it fails. `seen` then stays false, and the assertion after
    // SetText ends the test itself.
    ASSERT_NE(box, nullptr);
    seen = true;
    title = box->windowTitle().toStdString();
    text = box->text().toStdString();
    icon = box->icon();
    format = box->textFormat();
    buttons = box->standardButtons();
    box->button(QMessageBox::Ok)->click();
  });
  form.Edit1->SetText("boom <b>1</b> <img src=x>");  // the timer above answers the box
  ASSERT_TRUE(seen);
  EXPECT_EQ(title, ApplicationTitle());
  // The tags must arrive as typed, since a message may quote whatever the user entered. The plain
  // text format checked below keeps Qt from rendering them.
  EXPECT_EQ(text, "boom <b>1</b> <img src=x> went off.");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(buttons, QMessageBox::Ok);
}

TEST(SystemColourTest, FollowsTheLivePalette) {
  const QPalette original = QApplication::palette();
  QPalette palette = original;
  // Three different channels make a swapped order visible: red 0x12, green 0x34 and blue 0x56 must
  // come out as 0x563412.
  palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
  QApplication::setPalette(palette);
  EXPECT_EQ(ColorToRGB(clBtnFace), 0x563412u);  // $00BBGGRR
  // The palette belongs to the whole application, so it is put back for the tests that follow. The
  // next check also shows that the colour is looked up anew and not remembered.
  QApplication::setPalette(original);
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xEFEFEFu);  // the light palette's face again
  // A colour that is not taken from the palette keeps its own value.
  EXPECT_EQ(ColorToRGB(clGreen), 0x008000u);
}

struct TitleCase {
  const char* name;
  const char* path;
  const char* title;
};

class TitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleTest, FromExecutableName) {
  EXPECT_EQ(TitleFromExecutable(GetParam().path), GetParam().title);
}

// Only the last part of the path counts, up to its first dot, so "My.Tool.bin" gives "My" while
// the dot in "/a.b/c/PROG" plays no part. The first character stays as it is and the rest is
// lowered: "PROG" becomes "Prog" and "zarvento" remains. In the last row the first character is
// two bytes long, and both must be kept together.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleTest,
    testing::Values(TitleCase{"DropsDirectoryAndExtension", "C:/Programs/Zarvento.exe", "Zarvento"},
                    TitleCase{"LowersAfterFirst", "/usr/bin/ZARVENTO", "Zarvento"},
                    TitleCase{"KeepsFirstAsIs", "/usr/bin/zarvento", "zarvento"},
                    TitleCase{"CutsAtFirstDot", "/opt/My.Tool.bin", "My"},
                    TitleCase{"DotsInDirectory", "/a.b/c/PROG", "Prog"},
                    TitleCase{"NonAscii", "/x/\xC3\x80LBERO", "\xC3\x80lbero"}),
    CaseName());

// The picture of a part of a bitmap: every pixel's colour, opaque, at its place in the part, for
// parts whose width is no multiple of anything.
TEST(BitmapImageTest, AreaOfTheBitmapPixelForPixel) {
  TBitmap bitmap(7, 3);
  // Gives each pixel a colour of its own with three different channels, so a shifted or swapped
  // pixel shows. At (6, 2) it is 0x010203 * 7 + 0x400000 * 2 = 0x870E15.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x)
      bitmap.SetPixel(x, y, static_cast<std::uint32_t>(0x010203 * (x + 1) + 0x400000 * y));
  for (const QRect area :
       {QRect(0, 0, 7, 3), QRect(1, 1, 6, 2), QRect(2, 0, 3, 3), QRect(5, 2, 9, 9)}) {
    const QImage image = ToQImage(bitmap, area);
    // The image covers only the part of the area that lies in the bitmap. The last area, 9 by 9
    // from (5, 2), is cut to 2 by 1.
    const QRect inside = area & QRect(0, 0, 7, 3);
    ASSERT_EQ(image.size(), inside.size());
    for (int y = 0; y < inside.height(); ++y) {
      for (int x = 0; x < inside.width(); ++x) {
        // Coordinates in the image start at the corner of the part, hence the offset. The bitmap
        // keeps red in the low byte, which is taken apart below, and qRgb sets full opacity, so
        // the alpha is compared too.
        const std::uint32_t pixel = bitmap.Pixel(inside.left() + x, inside.top() + y);
        EXPECT_EQ(image.pixel(x, y),
                  qRgb(static_cast<int>(pixel & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                       static_cast<int>(pixel >> 16)))
            << x << "," << y;
      }
    }
  }
}

}  // namespace
