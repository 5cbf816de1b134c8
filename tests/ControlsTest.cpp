#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QTimer>

#include <string>

#include "platform/controls/BitmapImage.h"
#include "platform/controls/EventBoundary.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TForm.h"
#include "platform/controls/TLabel.h"
#include "platform/graphics/TColor.h"
#include "platform/rtl/Exceptions.h"
#include "tests/CaseName.h"

namespace {

// A one-edit form for exercising the layout loader and the event boundary.
class SmallForm : public TForm {
 public:
  explicit SmallForm(std::string_view layout) : TForm("TSmallForm") {
    BindControl("Edit1", Edit1);
    BindControl("Label1", Label1);
    BindHandler("Edit1Change", [this](TControl*) {
      ++changes;
      if (Edit1->Text().rfind("boom", 0) == 0) throw EConvertError(Edit1->Text() + " went off");
      if (Edit1->Text() == "odd") throw 42;
    });
    LoadLayout(layout);
  }
  TEdit* Edit1 = nullptr;
  TLabel* Label1 = nullptr;
  int changes = 0;
};

constexpr std::string_view kSmallLayout = R"(object Small: TSmallForm
  Caption = 'Small [*] & co'
  object Edit1: TEdit
    Left = 4
    Top = 5
    Width = 60
    Height = 21
    OnChange = Edit1Change
    Text = 'stored'
  end
  object Label1: TLabel
    Left = 4
    Top = 30
    Caption = 'It''s'
  end
end
)";

TEST(LayoutLoaderTest, BuildsControlsWithoutRunningChangeEvents) {
  SmallForm form(kSmallLayout);
  EXPECT_EQ(form.changes, 0);
  EXPECT_EQ(form.Edit1->Text(), "stored");
  EXPECT_EQ(form.Edit1->Left(), 4);
  EXPECT_EQ(form.Edit1->Width(), 60);
  EXPECT_EQ(form.Label1->Caption(), "It's");
  EXPECT_EQ(form.Caption(), "Small [*] & co");
  form.Edit1->SetText("typed");
  EXPECT_EQ(form.changes, 1);
  form.Edit1->SetText("typed");  // unchanged: no event
  EXPECT_EQ(form.changes, 1);
  form.Edit1->ReplaceText("typed");  // always exactly one event
  EXPECT_EQ(form.changes, 2);
}

struct BadLayout {
  const char* name;
  std::string layout;
  const char* message;
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

class LayoutErrorTest : public testing::TestWithParam<BadLayout> {};

TEST_P(LayoutErrorTest, IsAClearErrorAtStart) {
  try {
    SmallForm form(GetParam().layout);
    FAIL() << "loaded";
  } catch (const EReadError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

const std::string kSmall(kSmallLayout);

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutErrorTest,
    testing::Values(
        BadLayout{"UnknownClass", replaced(kSmall, "Label1: TLabel", "Label1: TSlider"),
                  "layout line 11: unknown class TSlider"},
        BadLayout{"WrongClass", replaced(kSmall, "Label1: TLabel", "Label1: TEdit"),
                  "layout line 11: Label1 is not a TEdit in TSmallForm"},
        BadLayout{"UnknownName", replaced(kSmall, "Label1: TLabel", "Label2: TLabel"),
                  "layout line 11: TSmallForm has no control named Label2"},
        BadLayout{"WrongForm", replaced(kSmall, "TSmallForm", "TOtherForm"),
                  "layout line 1: the layout describes a TOtherForm, not a TSmallForm"},
        BadLayout{"UnknownProperty", replaced(kSmall, "Left = 4", "Colour = 4"),
                  "layout line 4: unknown property Colour of TEdit"},
        BadLayout{"WrongValueKind", replaced(kSmall, "Left = 4", "Left = 'four'"),
                  "layout line 4: Left: expected a whole number"},
        BadLayout{"UnknownHandler", replaced(kSmall, "= Edit1Change", "= Edit1Changed"),
                  "layout line 8: no handler named 'Edit1Changed'"},
        BadLayout{"UnknownEvent", replaced(kSmall, "Caption = 'It''s'", "OnChange = Edit1Change"),
                  "layout line 14: unknown event OnChange of TLabel"},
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
        BadLayout{"UnknownFormProperty",
                  replaced(kSmall, "Caption = 'Small [*] & co'", "Colour = clRed"),
                  "layout line 2: unknown property Colour of TSmallForm"},
        BadLayout{"OversizedNumber", replaced(kSmall, "Width = 60", "Width = 1234567890"),
                  "layout line 6: bad value '1234567890'"},
        BadLayout{"NumberForText", replaced(kSmall, "Caption = 'It''s'", "Caption = 4"),
                  "layout line 14: Caption: expected a quoted text"},
        BadLayout{"UnknownColour",
                  replaced(kSmall, "Caption = 'Small [*] & co'", "Color = clPurple"),
                  "layout line 2: Color: unknown colour 'clPurple'"},
        BadLayout{"BadBoolean", replaced(kSmall, "Text = 'stored'", "ReadOnly = Yes"),
                  "layout line 9: ReadOnly: expected True or False"},
        BadLayout{"DuplicateControl", replaced(kSmall, "Label1: TLabel", "Edit1: TEdit"),
                  "layout line 11: a second control named Edit1"},
        BadLayout{"MissingControl", kSmall.substr(0, kSmall.find("  object Label1")) + "end\n",
                  "layout line 1: the layout has no control named Label1"},
        BadLayout{"Empty", "", "layout line 0: no object"}),
    CaseName());

TEST(LayoutLoaderTest, MissingControlIsAnError) {
  const std::string layout = kSmall.substr(0, kSmall.find("  object Label1")) + "end\n";
  EXPECT_THROW(SmallForm form(layout), EReadError);
}

ExceptionHandler collectInto(std::vector<std::string>& messages) {
  return
      [&messages](const std::exception_ptr& error) { messages.push_back(ExceptionMessage(error)); };
}

// An exception leaving a handler is caught at the event boundary and reported; the program
// carries on.
TEST(EventBoundaryTest, HandlerExceptionsReachTheInstalledHandler) {
  std::vector<std::string> messages;
  ScopedExceptionHandler collect(collectInto(messages));
  SmallForm form(kSmallLayout);
  form.Edit1->SetText("boom");
  form.Edit1->SetText("odd");
  form.Edit1->SetText("fine");
  EXPECT_EQ(messages, (std::vector<std::string>{"boom went off.", "Unknown exception."}));
  EXPECT_EQ(form.changes, 3);
}

TEST(EventBoundaryTest, ScopedHandlerPutsBackTheOneBefore) {
  SmallForm form(kSmallLayout);
  std::vector<std::string> outer, inner, application;
  {
    ScopedExceptionHandler outerScope(collectInto(outer));
    {
      ScopedExceptionHandler innerScope(collectInto(inner));
      form.Edit1->SetText("boom 1");
    }
    form.Edit1->SetText("boom 2");
  }
  // Then the application's own handler again, which hands the message to OnException.
  TApplication& app = *TApplication::Instance();
  app.OnException = [&](const std::string& message) { application.push_back(message); };
  form.Edit1->SetText("boom 3");
  app.OnException = nullptr;
  EXPECT_EQ(inner, std::vector<std::string>{"boom 1 went off."});
  EXPECT_EQ(outer, std::vector<std::string>{"boom 2 went off."});
  EXPECT_EQ(application, std::vector<std::string>{"boom 3 went off."});
}

TEST(EventBoundaryTest, DefaultHandlerShowsAPlainTextErrorBox) {
  SmallForm form(kSmallLayout);
  form.Show();
  std::string title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::StandardButtons buttons;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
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
  EXPECT_EQ(title, TApplication::Instance()->Title());
  EXPECT_EQ(text, "boom <b>1</b> <img src=x> went off.");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(buttons, QMessageBox::Ok);
}

TEST(SystemColourTest, FollowsTheLivePalette) {
  const QPalette original = QApplication::palette();
  QPalette palette = original;
  palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
  QApplication::setPalette(palette);
  EXPECT_EQ(ColorToRGB(clBtnFace), 0x563412u);  // $00BBGGRR
  QApplication::setPalette(original);
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xEFEFEFu);  // the light palette's face again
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
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x)
      bitmap.SetPixel(x, y, static_cast<std::uint32_t>(0x010203 * (x + 1) + 0x400000 * y));
  for (const QRect area :
       {QRect(0, 0, 7, 3), QRect(1, 1, 6, 2), QRect(2, 0, 3, 3), QRect(5, 2, 9, 9)}) {
    const QImage image = ToQImage(bitmap, area);
    const QRect inside = area & QRect(0, 0, 7, 3);
    ASSERT_EQ(image.size(), inside.size());
    for (int y = 0; y < inside.height(); ++y) {
      for (int x = 0; x < inside.width(); ++x) {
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
