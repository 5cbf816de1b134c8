// SPDX-License-Identifier: GPL-3.0-or-later
// The application's bookkeeping on every backend.
#include "platform/controls/TApplication.h"

#include "platform/controls/TForm.h"
#include "platform/controls/TextRules.h"

std::string TitleFromExecutable(const std::string& path) {
  // Without a slash, find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole path.
  std::string name = path.substr(path.find_last_of('/') + 1);
  name = name.substr(0, name.find('.'));
  const std::u32string characters = DecodeUtf8(name);
  if (characters.empty()) return {};
  // Splitting decoded characters keeps a multi-byte first letter whole; "/opt/MyTOOL.bin" gives
  // "Mytool".
  return EncodeUtf8(characters.substr(0, 1)) + LowerCase(EncodeUtf8(characters.substr(1)));
}

void TApplication::setMainForm(std::unique_ptr<TForm> form) {
  // The form is stored before its creation event runs, so it is already owned if that event
  // throws.
  m_mainForm = std::move(form);
  m_mainForm->DoCreate();
}

std::string TApplication::ErrorBoxCaption() const {
  return m_title;
}
