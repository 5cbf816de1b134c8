// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TApplication.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPalette>
#include <QStyleFactory>

#include <stdexcept>

#include "platform/controls/EventBoundary.h"
#include "platform/controls/SystemColors.h"
#include "platform/controls/TForm.h"
#include "platform/controls/qt/Accessibility.h"
#include "platform/controls/qt/ErrorBox.h"
#include "platform/controls/qt/Fonts.h"
#include "platform/controls/qt/LightPalette.h"
#include "platform/controls/qt/QtConvert.h"
#include "platform/graphics/TColor.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Qt's application, made with the one TApplication and gone with it.
std::unique_ptr<QApplication> g_qtApplication;

// System colours follow the live palette where the desktop has a matching role (the light
// palette, made from the shared table, unless a program changes it).
std::uint32_t paletteColor(int index) {
  const QPalette palette = QApplication::palette();
  switch (index) {
    case kSystemWindow:
      return fromQtColor(palette.color(QPalette::Base));
    case kSystemWindowText:
      return fromQtColor(palette.color(QPalette::WindowText));
    case kSystemInactiveBorder:
      return fromQtColor(palette.color(QPalette::Inactive, QPalette::Mid));
    case kSystemButtonFace:
      return fromQtColor(palette.color(QPalette::Button));
    default:
      return fromQtColor(palette.color(QPalette::Window));
  }
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) {
  if (g_qtApplication) throw std::logic_error("TApplication: only one may exist");
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  // Kept here until nothing more can fail, so that a failed start leaves no application behind.
  auto qtApplication = std::make_unique<QApplication>(argc, argv);
  KeepLightPalette();
  InstallAccessibility();
  m_title = TitleFromExecutable(fromQt(QCoreApplication::applicationFilePath()));
  LoadApplicationFonts();
  SetSystemColorResolver(paletteColor);
  SetExceptionHandler([this](const std::exception_ptr& error) { HandleException(error); });
  g_qtApplication = std::move(qtApplication);
}

TApplication::~TApplication() {
  m_mainForm.reset();
  SetExceptionHandler(nullptr);
  SetSystemColorResolver(nullptr);
  g_qtApplication.reset();
}

int TApplication::Run() {
  if (m_mainForm) m_mainForm->Show();
  return QApplication::exec();
}

void TApplication::HandleException(const std::exception_ptr& error) {
  MakeErrorBox(ErrorBoxCaption(), ExceptionMessage(error), QApplication::activeWindow())->exec();
}
