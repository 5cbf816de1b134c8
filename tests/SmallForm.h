// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controls/TForm.h"
#include "tests/TSmallFormControls.h"

// A one-edit form built from tests/layouts/SmallForm.layout, for the generated layout code and
// the event boundary. Its handler counts the changes and throws for some texts: EConvertError
// for one starting "boom", a bare int for "odd".
class TSmallForm : public TForm, public TSmallFormControls {
 public:
  TSmallForm();
  void Edit1Change(TControl* Sender);
  int changes = 0;

 private:
  void LoadStoredLayout();
};
