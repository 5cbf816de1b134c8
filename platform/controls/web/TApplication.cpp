// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TApplication.h"

#include <stdexcept>

#include "PageFunctions.h"
#include "WebElement.h"
#include "platform/controls/EventBoundary.h"
#include "platform/controls/TForm.h"
#include "platform/graphics/TColor.h"

namespace {

TApplication* g_instance = nullptr;

// The system colours of the desktop's light palette, so that the page's pixels are the
// desktop's: button face #efefef, white boxes, black text.
std::uint32_t lightPaletteColor(int index) {
  switch (index) {
    case 5:
      return 0xFFFFFF;  // window background
    case 8:
      return 0x000000;  // window text
    case 11:
      return 0xB7B7B7;  // inactive border
    default:
      return 0xEFEFEF;  // button face and the window
  }
}

}  // namespace

std::string TitleFromExecutable(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  name = name.substr(0, name.find('.'));
  if (name.empty()) return {};
  for (std::size_t i = 1; i < name.size(); ++i)
    if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
  return name;
}

// The page's program is "zarvento.js": its title is the desktop program's, from "zarvento".
TApplication::TApplication(int& argc, char** argv) {
  if (g_instance != nullptr) throw std::logic_error("TApplication: only one may exist");
  m_title = TitleFromExecutable(argc > 0 && argv[0] != nullptr ? argv[0] : "zarvento");
  SetSystemColorResolver(lightPaletteColor);
  SetExceptionHandler([this](const std::exception_ptr& error) { HandleException(error); });
  g_instance = this;
}

TApplication::~TApplication() {
  m_mainForm.reset();
  SetExceptionHandler(nullptr);
  SetSystemColorResolver(nullptr);
  g_instance = nullptr;
}

void TApplication::setMainForm(std::unique_ptr<TForm> form) {
  m_mainForm = std::move(form);
  m_mainForm->DoCreate();
}

// The page's event loop is the browser's: showing the form is all there is to do here, and the
// program lives on after main() returns.
int TApplication::Run() {
  if (m_mainForm) m_mainForm->Show();
  return 0;
}

// The error box is a modal <dialog>; the page keeps what is typed while it is open and gives it
// to the edit that had the focus once it closes.
void TApplication::HandleException(const std::exception_ptr& error) {
  const std::string message = ExceptionMessage(error);
  zv_show_error(ErrorBoxCaption().c_str(), message.c_str());
}

std::string TApplication::ErrorBoxCaption() const {
  return m_title;
}
