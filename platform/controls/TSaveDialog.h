// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class TControl;

// The desktop's "save as" file dialog.
class TSaveDialog {
 public:
  std::string Title;
  // The suggested name on the way in (a bare name is placed in the folder of the last file
  // chosen in this session, at first the user's pictures folder), the chosen path on the way
  // out. Nothing is remembered beyond the session: the dialog writes no settings.
  std::string FileName;
  // Filter as the dialog shows it, e.g. "PNG images (*.png)".
  std::string Filter;
  // Added (after a ".") to a chosen name that has no extension.
  std::string DefaultExt;
  // The dialog's own words, in the window's language; an empty one keeps the toolkit's.
  std::string LookInLabel;
  std::string FileNameLabel;
  std::string FileTypeLabel;
  std::string SaveLabel;
  std::string CancelLabel;

  // Shows the dialog over `owner`'s window; false when the user cancels.
  bool Execute(TControl& owner);
};
