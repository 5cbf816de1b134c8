#include "platform/controls/TEdit.h"

#include <QLineEdit>
#include <QValidator>

#include "platform/controls/QtConvert.h"

namespace {

// The line edit keeps at most 32767 UTF-16 units: a longer paste or text is cut to that many,
// and the cut can fall between the two halves of a character outside the Basic Multilingual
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
    : TControl(parent, new QLineEdit(parent->QtWidget())),
      m_qtLineEdit(static_cast<QLineEdit*>(QtWidget())) {
  m_qtLineEdit->setValidator(new WholeCharacters(m_qtLineEdit));
  QObject::connect(m_qtLineEdit, &QLineEdit::textChanged, m_qtLineEdit, [this] {
    if (!m_quiet) fire(OnChange);
  });
}

// The handler connection goes with the control, before the form deletes the widget.
TEdit::~TEdit() {
  m_qtLineEdit->disconnect(m_qtLineEdit);
}

std::string TEdit::Text() const {
  return fromQt(m_qtLineEdit->text());
}

void TEdit::SetText(const std::string& text) {
  m_qtLineEdit->setText(toQt(text));
}

void TEdit::ReplaceText(const std::string& text) {
  m_quiet = true;
  m_qtLineEdit->setText(toQt(text));
  m_quiet = false;
  fire(OnChange);
}

bool TEdit::ReadOnly() const {
  return m_qtLineEdit->isReadOnly();
}
void TEdit::SetReadOnly(bool readOnly) {
  m_qtLineEdit->setReadOnly(readOnly);
}

bool TEdit::SetProperty(const std::string& name, const LayoutValue& value) {
  if (name == "Text") {
    SetText(value.AsText());
  } else if (name == "ReadOnly") {
    SetReadOnly(value.AsBool());
  } else {
    return TControl::SetProperty(name, value);
  }
  return true;
}

bool TEdit::SetEvent(const std::string& name, TNotifyEvent handler) {
  if (name != "OnChange") return false;
  OnChange = std::move(handler);
  return true;
}
