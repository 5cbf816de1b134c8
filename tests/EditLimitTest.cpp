// SPDX-License-Identifier: GPL-3.0-or-later
// An edit holds at most 32767 UTF-16 units; what is cut off a longer text never leaves half a
// character behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include <string>

#include "platform/controls/TEdit.h"
#include "platform/controls/TForm.h"
#include "tests/CaseName.h"

namespace {

class EditForm : public TForm {
 public:
  EditForm() : TForm("TEditForm") {
    Edit1 = AddControl<TEdit>(*this, "Edit1");
    Edit1->OnChange = [this](TControl*) { ++changes; };
  }
  TEdit* Edit1 = nullptr;
  int changes = 0;
};

const QString kSmile = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600: two UTF-16 units

struct LimitCase {
  const char* name;
  QString before;    // the edit's text before the paste
  int cursor;        // where the paste goes
  QString pasted;    // the clipboard's text
  QString expected;  // what the edit holds afterwards
};

class EditLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(EditLimitTest, PasteKeepsWholeCharacters) {
  const LimitCase& c = GetParam();
  EditForm form;
  auto* edit = static_cast<QLineEdit*>(form.Edit1->Widget());
  edit->setText(c.before);
  edit->setCursorPosition(c.cursor);
  form.changes = 0;
  QApplication::clipboard()->setText(c.pasted);
  edit->paste();
  EXPECT_EQ(edit->text().size(), c.expected.size());
  EXPECT_TRUE(edit->text() == c.expected);
  EXPECT_EQ(form.changes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditLimitTest,
    testing::Values(
        // The 32767th unit of the paste is the first half of U+1F600.
        LimitCase{"CutInsideAPair", "", 0, QString(32766, u'7') + kSmile + u'8',
                  QString(32766, u'7')},
        LimitCase{"CutAfterAPair", "", 0, QString(32765, u'7') + kSmile + u'8',
                  QString(32765, u'7') + kSmile},
        LimitCase{"CutInTheMiddleOfTheText", "ab", 1, QString(32764, u'7') + kSmile,
                  u'a' + QString(32764, u'7') + u'b'},
        LimitCase{"FitsWhole", "", 0, QString(100, u'7') + kSmile, QString(100, u'7') + kSmile}),
    CaseName());

// A text set by the program is cut the same way.
TEST(EditLimitTest, SetTextKeepsWholeCharacters) {
  EditForm form;
  const std::string smile = "\xF0\x9F\x98\x80";
  form.Edit1->SetText(std::string(32766, '7') + smile);
  EXPECT_EQ(form.Edit1->Text(), std::string(32766, '7'));
  form.Edit1->SetText(std::string(32765, '7') + smile);
  EXPECT_EQ(form.Edit1->Text(), std::string(32765, '7') + smile);
}

}  // namespace
