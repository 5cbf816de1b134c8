// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/SmallForm.h"

#include "platform/controls/TEdit.h"
#include "platform/rtl/Exceptions.h"

// Fills the form from its stored layout on construction; its change handler counts first, so a
// throwing change counts too.
TSmallForm::TSmallForm() : TForm("TSmallForm") {
  LoadStoredLayout();
}

void TSmallForm::Edit1Change(TControl*) {
  ++changes;
  if (Edit1->Text().rfind("boom", 0) == 0) throw EConvertError(Edit1->Text() + " went off");
  if (Edit1->Text() == "odd") throw 42;
}
