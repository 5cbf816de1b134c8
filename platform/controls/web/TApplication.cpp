// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TApplication.h"

#include <stdexcept>

#include "PageFunctions.h"
#include "WebElement.h"
#include "platform/controls/EventBoundary.h"
#include "platform/controls/SystemColors.h"
#include "platform/controls/TForm.h"
#include "platform/graphics/TColor.h"

namespace {

TApplication* g_instance = nullptr;

}  // namespace

// The page's program is "zarvento.js": its title is the desktop program's, from "zarvento".
TApplication::TApplication(int& argc, char** argv) {
  if (g_instance != nullptr) throw std::logic_error("TApplication: only one may exist");
  m_title = TitleFromExecutable(argc > 0 && argv[0] != nullptr ? argv[0] : "zarvento");
  SetSystemColorResolver(LightSystemColor);
  SetExceptionHandler([this](const std::exception_ptr& error) { HandleException(error); });
  g_instance = this;
}

TApplication::~TApplication() {
  m_mainForm.reset();
  SetExceptionHandler(nullptr);
  SetSystemColorResolver(nullptr);
  g_instance = nullptr;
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
