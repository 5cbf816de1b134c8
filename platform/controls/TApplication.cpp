// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TApplication.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPalette>
#include <QStyleFactory>

#include <stdexcept>

#include "platform/controls/Accessibility.h"
#include "platform/controls/ErrorBox.h"
#include "platform/controls/EventBoundary.h"
#include "platform/controls/Fonts.h"
#include "platform/controls/LightPalette.h"
#include "platform/controls/QtConvert.h"
#include "platform/controls/TForm.h"
#include "platform/graphics/TColor.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Qt's application, made with the one TApplication and gone with it.
std::unique_ptr<QApplication> g_qtApplication;

// System colours follow the live palette where the desktop has a matching role.
std::uint32_t paletteColor(int index) {
  const QPalette palette = QApplication::palette();
  switch (index) {
    case 5:
      return fromQtColor(palette.color(QPalette::Base));  // window background
    case 8:
      return fromQtColor(palette.color(QPalette::WindowText));  // window text
    case 11:
      return fromQtColor(palette.color(QPalette::Inactive, QPalette::Mid));  // inactive border
    case 15:
      return fromQtColor(palette.color(QPalette::Button));  // button face
    default:
      return fromQtColor(palette.color(QPalette::Window));
  }
}

}  // namespace

std::string TitleFromExecutable(const std::string& path) {
  QString name = QFileInfo(toQt(path)).fileName();
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  if (name.isEmpty()) return {};
  return fromQt(name.left(1) + name.mid(1).toLower());
}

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

void TApplication::setMainForm(std::unique_ptr<TForm> form) {
  m_mainForm = std::move(form);
  m_mainForm->DoCreate();
}

int TApplication::Run() {
  if (m_mainForm) m_mainForm->Show();
  return QApplication::exec();
}

void TApplication::HandleException(const std::exception_ptr& error) {
  MakeErrorBox(ErrorBoxCaption(), ExceptionMessage(error), QApplication::activeWindow())->exec();
}

std::string TApplication::ErrorBoxCaption() const {
  return m_title;
}
