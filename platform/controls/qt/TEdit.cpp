// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TEdit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QValidator>
#include <QWheelEvent>

#include <optional>

#include "platform/controls/qt/ClipboardOwner.h"
#include "platform/controls/qt/QtConvert.h"

// A QLineEdit that offers its owner the keys it would not use itself, and the mouse wheel. A paste
// (keys or middle button), and the context menu (which reads the clipboard to enable its Paste), go
// ahead only when the clipboard's owner answers: one that does not would freeze the window for
// seconds.
class LineEditWidget : public QLineEdit {
 public:
  explicit LineEditWidget(QWidget* parent) : QLineEdit(parent) {}
  std::function<bool(std::uint16_t key, TShiftState shift)> onKey;  // true: used
  std::function<bool(int eighthsOfDegree)> onWheel;                 // true: used
  std::optional<QPalette> defaultPalette;  // the palette before the first SetColor

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const std::uint16_t key = virtualKeyFromQt(event->key());
    if (key != 0 && onKey && onKey(key, fromQt(event->modifiers()))) {
      event->accept();
      return;
    }
    if (event->matches(QKeySequence::Paste) && !isReadOnly() && !ClipboardOwnerAnswers()) {
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }
  // The middle button pastes the text selected in any program.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        !ClipboardOwnerAnswers(QClipboard::Selection)) {
      event->accept();
      return;
    }
    QLineEdit::mouseReleaseEvent(event);
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    if (!ClipboardOwnerAnswers()) {
      event->accept();
      return;
    }
    QLineEdit::contextMenuEvent(event);
  }
  void wheelEvent(QWheelEvent* event) override {
    if (onWheel && onWheel(event->angleDelta().y())) {
      event->accept();
      return;
    }
    QLineEdit::wheelEvent(event);
  }
};

namespace {

// The line edit keeps at most TEdit::kCapacity UTF-16 units: a longer paste or text is cut to that
// many, and the cut can fall between the two halves of a character outside the Basic Multilingual
// Plane. This validator, which accepts every text, drops such a lone half so that the edit
// holds whole characters only.
class WholeCharacters : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& text, int& cursor) const override {
    for (qsizetype i = 0; i < text.size();) {
      const bool paired =
          text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
      if (paired) {
        i += 2;
      } else if (text[i].isSurrogate()) {
        text.remove(i, 1);
        if (cursor > i) --cursor;
      } else {
        ++i;
      }
    }
    return Acceptable;
  }
};

}  // namespace

TEdit::TEdit(TControl* parent)
    : TControl(parent, new LineEditWidget(parent->Widget())),
      m_nativeEdit(static_cast<QLineEdit*>(Widget())) {
  auto* widget = static_cast<LineEditWidget*>(m_nativeEdit);
  widget->onKey = [this](std::uint16_t key, TShiftState shift) { return keyDown(key, shift); };
  widget->onWheel = [this](int eighths) { return wheelTurned(eighths); };
  m_nativeEdit->setMaxLength(kCapacity);
  m_nativeEdit->setValidator(new WholeCharacters(m_nativeEdit));
  QObject::connect(m_nativeEdit, &QLineEdit::textChanged, m_nativeEdit, [this] {
    if (!m_quiet) fire(OnChange);
  });
}

// The handler connection goes with the control, before the form deletes the widget.
TEdit::~TEdit() {
  m_nativeEdit->disconnect(m_nativeEdit);
  static_cast<LineEditWidget*>(m_nativeEdit)->onKey = nullptr;
  static_cast<LineEditWidget*>(m_nativeEdit)->onWheel = nullptr;
}

std::string TEdit::Text() const {
  return fromQt(m_nativeEdit->text());
}

void TEdit::SetText(const std::string& text) {
  m_nativeEdit->setText(toQt(held(text)));
}

void TEdit::ReplaceText(const std::string& text) {
  m_quiet = true;
  m_nativeEdit->setText(toQt(held(text)));
  m_quiet = false;
  fire(OnChange);
}

void TEdit::SetTextQuietly(const std::string& text) {
  m_quiet = true;
  m_nativeEdit->setText(toQt(held(text)));
  m_quiet = false;
}

void TEdit::SelectAll() {
  m_nativeEdit->selectAll();
}

void TEdit::SetSelText(const std::string& text) {
  m_nativeEdit->insert(toQt(text));
}

void TEdit::SetColor(TColor color) {
  auto& widget = static_cast<LineEditWidget&>(*m_nativeEdit);
  if (!widget.defaultPalette) widget.defaultPalette = m_nativeEdit->palette();
  m_color = color;
  QPalette palette = *widget.defaultPalette;
  if (color != clWindow) palette.setColor(QPalette::Base, toQtColor(ColorToRGB(color)));
  m_nativeEdit->setPalette(palette);
}

bool TEdit::ReadOnly() const {
  return m_nativeEdit->isReadOnly();
}
void TEdit::SetReadOnly(bool readOnly) {
  m_nativeEdit->setReadOnly(readOnly);
}
