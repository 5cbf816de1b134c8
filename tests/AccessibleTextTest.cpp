// SPDX-License-Identifier: GPL-3.0-or-later
// The line edits' own accessible text, asked directly through Qt's accessibility interfaces.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>

#include <string>
#include <vector>

#include "tests/CaseName.h"

namespace {

// Checks the text that a QLineEdit reports through Qt's accessibility interfaces. A table of
// requests with exact answers runs through one parameterised test: a fresh edit is built, textOf
// finds its text interface and ask sends the request. The sweep that follows uses the same two
// helpers to compare neighbouring pieces with each other instead of with fixed answers. The
// remaining tests act on the interface and look at the edit, or the other way round, for
// attributes, selection, caret and editing. They create widgets, so a QApplication must exist
// before they run.
enum class Where { Before, At, After };

// One row of the table. `start` and `end` are a half-open range, so all of "120" is 0 to 3. They
// count UTF-16 units of the QString and not the bytes of `text`: the accented letter in the table
// takes three bytes but ends at 2.
struct TextRequest {
  // Becomes part of the test's name through CaseName, so it must be unique in the table and hold
  // only letters, digits and underscores, as GoogleTest demands.
  const char* name;
  const char* text;
  QAccessible::TextBoundaryType boundary;
  Where where;
  // From 0 to the length of the text, where the length itself is the place after the last
  // character. The table also sends -1 for the end and -2 for the caret.
  int offset;
  const char* answer;
  int start;
  int end;
};

struct Answer {
  QString text;
  int start;
  int end;
};

// Picks one of the interface's three questions by `where`, so that a table row can carry the
// choice as data.
Answer ask(QAccessibleTextInterface& text, Where where, int offset,
           QAccessible::TextBoundaryType boundary) {
  // No test expects -7, so a bound the interface fails to write shows up as a mismatch. It also
  // differs from -1, the answer for an impossible offset.
  Answer a{{}, -7, -7};
  switch (where) {
    case Where::Before:
      a.text = text.textBeforeOffset(offset, boundary, &a.start, &a.end);
      break;
    case Where::At:
      a.text = text.textAtOffset(offset, boundary, &a.start, &a.end);
      break;
    case Where::After:
      a.text = text.textAfterOffset(offset, boundary, &a.start, &a.end);
      break;
  }
  return a;
}

// The interface belongs to Qt, which keeps it for as long as the edit lives. The caller must not
// delete it, nor use the reference once the edit is gone.
QAccessibleTextInterface& textOf(QLineEdit& edit) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
  EXPECT_NE(accessible, nullptr);
  QAccessibleTextInterface* text = accessible->textInterface();
  EXPECT_NE(text, nullptr);
  return *text;
}

class AccessibleTextTest : public testing::TestWithParam<TextRequest> {};

TEST_P(AccessibleTextTest, AnswersThePiece) {
  const TextRequest& r = GetParam();
  QLineEdit edit(QString::fromUtf8(r.text));
  // Gives the row that asks at offset -2 its answer: with the caret at 1 in "120", the character
  // there is "2", from 1 to 2. Without this the caret would stand at the end, where there is no
  // character.
  edit.setCursorPosition(1);
  const Answer a = ask(textOf(edit), r.where, r.offset, r.boundary);
  EXPECT_EQ(a.text.toStdString(), r.answer);
  EXPECT_EQ(a.start, r.start);
  EXPECT_EQ(a.end, r.end);
}

using B = QAccessible::TextBoundaryType;
constexpr B kChar = QAccessible::CharBoundary;
constexpr B kWord = QAccessible::WordBoundary;
constexpr B kSentence = QAccessible::SentenceBoundary;
constexpr B kLine = QAccessible::LineBoundary;
constexpr B kParagraph = QAccessible::ParagraphBoundary;
constexpr B kWhole = QAccessible::NoBoundary;

// The rows fix what an absent piece looks like: nothing before is an empty text at 0, 0, nothing
// after is an empty text at the length, as 3, 3 for "120", and an impossible offset gives -1, -1.
// At the end of the text a word, sentence, line or paragraph request still gets the last piece,
// while a character request gets an empty one at 3, 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessibleTextTest,
    testing::Values(
        // "120" with the caret at its end: the request that used to hang.
        TextRequest{"WordAtTheEnd", "120", kWord, Where::At, 3, "120", 0, 3},
        TextRequest{"SentenceAtTheEnd", "120", kSentence, Where::At, 3, "120", 0, 3},
        TextRequest{"LineAtTheEnd", "120", kLine, Where::At, 3, "120", 0, 3},
        TextRequest{"ParagraphAtTheEnd", "120", kParagraph, Where::At, 3, "120", 0, 3},
        TextRequest{"WordInside", "120", kWord, Where::At, 1, "120", 0, 3},
        TextRequest{"NoWordBefore", "120", kWord, Where::Before, 3, "", 0, 0},
        TextRequest{"NoWordAfter", "120", kWord, Where::After, 0, "", 3, 3},
        TextRequest{"NoSentenceBeforeTheEnd", "120", kSentence, Where::Before, 3, "", 0, 0},
        TextRequest{"CharacterAtTheStart", "120", kChar, Where::At, 0, "1", 0, 1},
        TextRequest{"LastCharacter", "120", kChar, Where::At, 2, "0", 2, 3},
        TextRequest{"NoCharacterAtTheEnd", "120", kChar, Where::At, 3, "", 3, 3},
        TextRequest{"CharacterBeforeTheEnd", "120", kChar, Where::Before, 3, "0", 2, 3},
        TextRequest{"NoCharacterBeforeTheStart", "120", kChar, Where::Before, 0, "", 0, 0},
        TextRequest{"CharacterAfter", "120", kChar, Where::After, 1, "0", 2, 3},
        TextRequest{"NoCharacterAfterTheLast", "120", kChar, Where::After, 2, "", 3, 3},
        TextRequest{"WholeText", "120", kWhole, Where::At, 2, "120", 0, 3},
        TextRequest{"NothingBeforeTheWholeText", "120", kWhole, Where::Before, 2, "", 0, 0},
        // A blank in front is a piece of its own; the number is one word.
        TextRequest{"BlankInFront", " 12", kWord, Where::At, 0, " ", 0, 1},
        TextRequest{"NumberAfterTheBlank", " 12", kWord, Where::At, 1, "12", 1, 3},
        TextRequest{"NumberAtTheEnd", " 12", kWord, Where::At, 3, "12", 1, 3},
        TextRequest{"BlankBeforeTheNumber", " 12", kWord, Where::Before, 3, " ", 0, 1},
        TextRequest{"NumberAfterTheBlankFromTheStart", " 12", kWord, Where::After, 0, "12", 1, 3},
        TextRequest{"SignIsAPiece", "-30", kWord, Where::At, 0, "-", 0, 1},
        TextRequest{"DigitsAfterTheSign", "-30", kWord, Where::After, 0, "30", 1, 3},
        TextRequest{"HexDigitsAreOneWord", "$1E", kWord, Where::At, 3, "1E", 1, 3},
        TextRequest{"TwoNumbers", "12 34", kWord, Where::At, 2, " ", 2, 3},
        TextRequest{"SecondNumberAtTheEnd", "12 34", kWord, Where::At, 5, "34", 3, 5},
        TextRequest{"OneSentence", "12 34", kSentence, Where::At, 4, "12 34", 0, 5},
        TextRequest{"AccentedLetterIsOneCharacter", "e\xcc\x81x", kChar, Where::At, 0, "e\xcc\x81",
                    0, 2},
        // Empty text, special and impossible offsets.
        TextRequest{"EmptyCharacter", "", kChar, Where::At, 0, "", 0, 0},
        TextRequest{"EmptyWord", "", kWord, Where::At, 0, "", 0, 0},
        TextRequest{"EmptyLineAfter", "", kLine, Where::After, 0, "", 0, 0},
        TextRequest{"MinusOneIsTheEnd", "120", kWord, Where::At, -1, "120", 0, 3},
        TextRequest{"MinusTwoIsTheCaret", "120", kChar, Where::At, -2, "2", 1, 2},
        TextRequest{"PastTheEnd", "120", kWord, Where::At, 4, "", -1, -1},
        TextRequest{"BeforeTheStart", "120", kChar, Where::Before, -3, "", -1, -1}),
    CaseName());

// Every answer, for many texts, every boundary type and every offset, is a slice of the text
// whose neighbours meet it: the piece before ends where the piece at the offset starts, the
// piece after starts where it ends, and the piece at an offset inside the text holds it.
TEST(LineEditAccessibleTest, PiecesMeetAtEveryOffset) {
  // Plain ASCII, so that the byte count below equals the number of characters. Among them are an
  // empty text, a single character, blanks at either end and signs that split a word.
  const char* texts[] = {"", "7", "120", " 12", "-30", "$1E", "12 34", "2147483647", " 1 ", "x-9."};
  const B boundaries[] = {kChar, kWord, kSentence, kLine, kParagraph, kWhole};
  for (const char* t : texts) {
    QLineEdit edit(QString::fromUtf8(t));
    QAccessibleTextInterface& text = textOf(edit);
    const int n = text.characterCount();
    ASSERT_EQ(n, static_cast<int>(std::string(t).size()));
    for (B boundary : boundaries) {
      // Runs up to and including n, because the place after the last character is a valid offset
      // too.
      for (int offset = 0; offset <= n; ++offset) {
        SCOPED_TRACE(std::string(t) + " offset " + std::to_string(offset) + " boundary " +
                     std::to_string(boundary));
        const Answer at = ask(text, Where::At, offset, boundary);
        const Answer before = ask(text, Where::Before, offset, boundary);
        const Answer after = ask(text, Where::After, offset, boundary);
        for (const Answer& a : {at, before, after}) {
          // The order of the bounds is asserted first, as the slice taken below only has a meaning
          // for a range inside the text.
          ASSERT_LE(0, a.start);
          ASSERT_LE(a.start, a.end);
          ASSERT_LE(a.end, n);
          EXPECT_EQ(a.text, text.text(a.start, a.end));
        }
        if (offset < n) {
          EXPECT_LE(at.start, offset);
          EXPECT_LT(offset, at.end);
        } else if (n > 0 && boundary != kChar) {
          EXPECT_EQ(at.end, n);  // the end belongs to the last piece
          EXPECT_LT(at.start, n);
        }
        // With no piece before, the answer lies at 0 and need not touch the piece at the offset.
        // Otherwise they meet: for words in " 12" at offset 3, the blank before ends at 1, where
        // "12" starts.
        EXPECT_EQ(before.end, before.text.isEmpty() ? 0 : at.start);
        // The mirror case: an absent piece lies at n. For words in " 12" at offset 0, the blank
        // ends at 1 and "12" starts there.
        EXPECT_EQ(after.start, after.text.isEmpty() ? n : at.end);
      }
    }
  }
}

TEST(LineEditAccessibleTest, OneAttributeRunHoldsTheWholeText) {
  QLineEdit edit(QStringLiteral("120"));
  QAccessibleTextInterface& text = textOf(edit);
  // Selects the "2" alone. The selection must not split the run, which stays 0 to 3 at every
  // offset, the end included.
  edit.setSelection(1, 1);
  for (int offset = 0; offset <= 3; ++offset) {
    int start = -7, end = -7;
    EXPECT_EQ(text.attributes(offset, &start, &end), QString());
    EXPECT_EQ(start, 0) << offset;
    EXPECT_EQ(end, 3) << offset;
  }
  // An empty edit must still write both bounds, giving the empty run 0 to 0.
  QLineEdit empty;
  int start = -7, end = -7;
  textOf(empty).attributes(0, &start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
}

TEST(LineEditAccessibleTest, SelectionAndCaretAreTheEdits) {
  QLineEdit edit(QStringLiteral("2147"));
  QAccessibleTextInterface& text = textOf(edit);
  EXPECT_EQ(text.selectionCount(), 0);
  // The first argument is the number of the selection, then come start and end, with the end left
  // out: 1 to 3 in "2147" is "14".
  text.setSelection(0, 1, 3);
  EXPECT_EQ(edit.selectedText(), QStringLiteral("14"));
  int start = -7, end = -7;
  text.selection(0, &start, &end);
  EXPECT_EQ(text.selectionCount(), 1);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
  text.removeSelection(0);
  EXPECT_EQ(text.selectionCount(), 0);
  // With nothing selected the start must be overwritten with -1 and not keep the 1 from the call
  // above.
  text.selection(0, &start, &end);
  EXPECT_EQ(start, -1);
  text.setCursorPosition(2);
  EXPECT_EQ(edit.cursorPosition(), 2);
  EXPECT_EQ(text.cursorPosition(), 2);
}

TEST(LineEditAccessibleTest, EditingGoesThroughTheEditUnlessReadOnly) {
  QLineEdit edit(QStringLiteral("120"));
  int changes = 0;
  QObject::connect(&edit, &QLineEdit::textChanged, [&] { ++changes; });
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
  ASSERT_NE(accessible->editableTextInterface(), nullptr);
  // The text goes from "120" to "1205", then "205", then "905". Three changes in all means that
  // the replacement signals once, not once for the removal and again for the insertion.
  accessible->editableTextInterface()->insertText(3, QStringLiteral("5"));
  accessible->editableTextInterface()->deleteText(0, 1);
  accessible->editableTextInterface()->replaceText(0, 1, QStringLiteral("9"));
  EXPECT_EQ(edit.text(), QStringLiteral("905"));
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(accessible->state().editable);

  // The same accessible object stops offering its editing interface, so that pointer has to be
  // asked for anew and not kept across a change of the read-only state.
  edit.setReadOnly(true);
  EXPECT_EQ(accessible->editableTextInterface(), nullptr);
  EXPECT_TRUE(accessible->state().readOnly);
  // Setting the value is a second way in, apart from the editing interface, and a read-only edit
  // must ignore it as well.
  accessible->setText(QAccessible::Value, QStringLiteral("1"));
  EXPECT_EQ(edit.text(), QStringLiteral("905"));
  EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("905"));
}

}  // namespace
