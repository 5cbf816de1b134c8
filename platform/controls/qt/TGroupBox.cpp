// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TGroupBox.h"

#include <QGroupBox>

#include "platform/controls/qt/QtConvert.h"

TGroupBox::TGroupBox(TControl* parent)
    : TControl(parent, new QGroupBox(parent->Widget())),
      m_nativeGroupBox(static_cast<QGroupBox*>(Widget())) {}

std::string TGroupBox::Caption() const {
  // The title is stored with "&" doubled so that Qt shows it rather than making a mnemonic.
  return fromQt(m_nativeGroupBox->title().replace(QStringLiteral("&&"), QStringLiteral("&")));
}

void TGroupBox::SetCaption(const std::string& caption) {
  m_nativeGroupBox->setTitle(toQt(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
}
