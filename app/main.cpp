#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/controls/TApplication.h"
#include "window/TForm1.h"

namespace {

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

int main(int argc, char** argv) {
  // Without a display Qt would abort with a long message; say it plainly instead.
  if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM")) {
    std::fputs(
        "zarvento: no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); cannot open "
        "the window.\n",
        stderr);
    return 1;
  }
  try {
    TApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(ZARVENTO_APP_ID));
    application.CreateForm<TForm1>();
    return application.Run();
  } catch (const std::exception& e) {
    // Only a broken build (a layout that does not match the window) ends up here.
    std::fprintf(stderr, "zarvento: %s\n", e.what());
    return 1;
  }
}
