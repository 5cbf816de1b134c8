#include "platform/controls/TEdit.h"

#include <QLineEdit>

#include "platform/controls/QtConvert.h"

TEdit::TEdit(TControl* parent)
    : TControl(parent, new QLineEdit(parent->QtWidget())),
      m_qtLineEdit(static_cast<QLineEdit*>(QtWidget())) {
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
