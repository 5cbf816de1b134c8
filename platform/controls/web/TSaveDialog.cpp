// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TSaveDialog.h"

// The page has no file system to choose from: the browser asks where a download goes (or puts
// it in the downloads folder), so the dialog accepts the suggested name at once.
bool TSaveDialog::Execute(TControl&) {
  if (FileName.empty()) FileName = "picture";
  if (!DefaultExt.empty() && FileName.find('.') == std::string::npos) FileName += "." + DefaultExt;
  return true;
}
