// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/qt/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace {

/* How a one-line text answers a request at an offset, for every boundary type.

   The text is cut into pieces [b0, b1), [b1, b2), ... [bk-1, bk) with b0 = 0 and bk = the
   length n: at every grapheme boundary for characters, at every word or sentence boundary
   (Unicode's, as QTextBoundaryFinder finds them) for words and sentences; lines, paragraphs
   and the whole text are one piece, since the text has one line.

   The piece "at" offset o is the one with b(i) <= o < b(i+1). The end offset n holds no
   character, so for characters its piece is an empty one after the last; for every other type
   it belongs to the last piece, as the caret after the last word is still on that word. The
   pieces "before" and "after" are the neighbours of that piece; where there is none, the
   answer is the empty text at the nearer end ([0, 0] or [n, n]). An empty text has no pieces
   and answers the empty text at [0, 0].

   Offsets -1 and -2 stand for the end and for the caret (Qt's convention); any other offset
   outside 0..n is not a position in the text and gets the empty text at [-1, -1]. */
struct Piece {
  int start;
  int end;
};

std::vector<int> pieceBoundaries(const QString& text, QAccessible::TextBoundaryType type) {
  const int n = static_cast<int>(text.size());
  std::vector<int> bounds{0};
  QTextBoundaryFinder::BoundaryType finderType;
  switch (type) {
    case QAccessible::CharBoundary:
      finderType = QTextBoundaryFinder::Grapheme;
      break;
    case QAccessible::WordBoundary:
      finderType = QTextBoundaryFinder::Word;
      break;
    case QAccessible::SentenceBoundary:
      finderType = QTextBoundaryFinder::Sentence;
      break;
    default:  // line, paragraph, whole text: one piece
      if (n > 0) bounds.push_back(n);
      return bounds;
  }
  QTextBoundaryFinder finder(finderType, text);
  for (qsizetype at = finder.toNextBoundary(); at > 0 && at <= n; at = finder.toNextBoundary())
    bounds.push_back(static_cast<int>(at));
  if (bounds.back() != n) bounds.push_back(n);
  return bounds;
}

// The piece `shift` pieces away from the one at `offset` (which must be within 0..n).
Piece pieceNear(const QString& text, QAccessible::TextBoundaryType type, int offset, int shift) {
  const int n = static_cast<int>(text.size());
  const std::vector<int> bounds = pieceBoundaries(text, type);
  const int count = static_cast<int>(bounds.size()) - 1;
  int at;
  if (offset == n) {
    at = type == QAccessible::CharBoundary ? count : count - 1;
  } else {
    at = static_cast<int>(std::upper_bound(bounds.begin(), bounds.end(), offset) - bounds.begin()) -
         1;
  }
  const int index = at + shift;
  if (index < 0) return {0, 0};
  if (index >= count) return {n, n};
  return {bounds[static_cast<std::size_t>(index)], bounds[static_cast<std::size_t>(index) + 1]};
}

// A line edit's accessible object, with the text interfaces answered here rather than by Qt's
// own line-edit support (whose word and sentence search does not return at the end offset).
class AccessibleLineEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleLineEdit(QLineEdit* edit)
      : QAccessibleWidget(edit, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface && !edit()->isReadOnly())
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return shown();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
    if (!edit()->isReadOnly()) edit()->setText(text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = edit()->isReadOnly();
    state.editable = !edit()->isReadOnly();
    state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
  }

  // Text: what the edit shows (dots in place of a password), one piece per boundary rule above.
  QString text(int startOffset, int endOffset) const override {
    const QString content = shown();
    const int n = static_cast<int>(content.size());
    if (endOffset < 0 || endOffset > n) endOffset = n;
    startOffset = std::clamp(startOffset, 0, n);
    if (startOffset >= endOffset) return {};
    return content.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(shown().size()); }

  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                           int* endOffset) const override {
    return pieceText(offset, type, -1, startOffset, endOffset);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                       int* endOffset) const override {
    return pieceText(offset, type, 0, startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                          int* endOffset) const override {
    return pieceText(offset, type, 1, startOffset, endOffset);
  }

  // The edit draws its whole text in one font and colour: one run of attributes, all of it.
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    const int n = characterCount();
    if (resolve(offset) < 0) {
      *startOffset = *endOffset = -1;
    } else {
      *startOffset = 0;
      *endOffset = n;
    }
    return {};
  }

  // A line edit has at most one selection.
  int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = -1;
    if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
  }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) edit()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex != 0) return;
    const int n = characterCount();
    startOffset = std::clamp(startOffset, 0, n);
    endOffset = std::clamp(endOffset, 0, n);
    edit()->setSelection(startOffset, endOffset - startOffset);
  }

  int cursorPosition() const override { return edit()->cursorPosition(); }
  void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

  QRect characterRect(int offset) const override {
    const QString content = shown();
    if (offset < 0 || offset >= content.size()) return {};
    // Measured from the caret, which sits where the edit has scrolled its text to.
    const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(edit()->font());
    const int x = caret.x() + metrics.horizontalAdvance(content.left(offset)) -
                  metrics.horizontalAdvance(content.left(edit()->cursorPosition()));
    const QRect local(x, caret.y(), metrics.horizontalAdvance(content.mid(offset, 1)),
                      caret.height());
    return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = edit()->mapFromGlobal(point);
    if (!edit()->rect().contains(local)) return -1;
    return edit()->cursorPositionAt(local);
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    edit()->setCursorPosition(endIndex);
    edit()->setCursorPosition(startIndex);
  }

  // Editing goes through the edit as typing would (with undo and the change event); a
  // read-only edit offers no editable text interface at all.
  void deleteText(int startOffset, int endOffset) override {
    replaceText(startOffset, endOffset, {});
  }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    if (edit()->isReadOnly()) return;
    const int n = static_cast<int>(edit()->text().size());
    startOffset = std::clamp(startOffset, 0, n);
    endOffset = std::clamp(endOffset, startOffset, n);
    edit()->setSelection(startOffset, endOffset - startOffset);
    edit()->insert(text);
  }

 private:
  QLineEdit* edit() const { return static_cast<QLineEdit*>(object()); }
  QString shown() const { return edit()->displayText(); }

  // The offset in 0..n that `offset` stands for, or -1 when it stands for none.
  int resolve(int offset) const {
    const int n = characterCount();
    if (offset == -1) return n;
    if (offset == -2) return cursorPosition();
    return offset >= 0 && offset <= n ? offset : -1;
  }

  QString pieceText(int offset, QAccessible::TextBoundaryType type, int shift, int* startOffset,
                    int* endOffset) const {
    const int at = resolve(offset);
    if (at < 0) {
      *startOffset = *endOffset = -1;
      return {};
    }
    const QString content = shown();
    const Piece piece = pieceNear(content, type, at, shift);
    *startOffset = piece.start;
    *endOffset = piece.end;
    return content.mid(piece.start, piece.end - piece.start);
  }
};

QAccessibleInterface* createAccessible(const QString& key, QObject* object) {
  if (key == QLatin1String("QLineEdit")) {
    if (auto* edit = qobject_cast<QLineEdit*>(object)) return new AccessibleLineEdit(edit);
  }
  if (key == QLatin1String("QWidget") && object->isWidgetType() &&
      object->property(kAccessibleGraphicProperty).isValid())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
  if (key == QLatin1String("QWidget") && object->isWidgetType()) {
    const QVariant role = object->property(kAccessibleRoleProperty);
    if (role == QLatin1String("statusBar"))
      return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
    if (role == QLatin1String("notification"))
      return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  QAccessible::installFactory(createAccessible);
}
