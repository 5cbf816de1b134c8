// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TGroupBox.h"

#include "WebElement.h"

// A <fieldset> whose <legend> is the caption (Page.js keeps the legend as its first child).
TGroupBox::TGroupBox(TControl* parent)
    : TControl(parent, new WebElement("fieldset", parent->Widget())), m_nativeGroupBox(Widget()) {}

std::string TGroupBox::Caption() const {
  return Widget()->Text();
}

void TGroupBox::SetCaption(const std::string& caption) {
  Widget()->SetText(caption);
}
