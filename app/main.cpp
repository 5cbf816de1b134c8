// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/TApplication.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/WholeFile.h"
#include "window/TForm1.h"

namespace {

// The one description of the command line: printed by --help and turned into the manual page
// at build time, so the two cannot drift apart.
const char kHelp[] =
    "Usage: zarvento [QT-OPTION]...\n"
    "Open the Zarvento window: type two plane vectors in polar form, a whole-number magnitude\n"
    "and a direction in whole degrees, and see their components, their sum and difference and\n"
    "their scalar product, with all four drawn as arrows on a plot.\n"
    "\n"
    "Options:\n"
    "  -h, --help                 show this help and exit\n"
    "      --version              show the version and exit\n"
    "\n"
    "Qt's own options are accepted and passed on to Qt, among them:\n"
    "  -platform NAME[:OPTIONS]   the window system plugin, for example xcb or wayland\n"
    "  -display DISPLAY           the X display to open (the default is $DISPLAY)\n"
    "  -geometry, -qwindowgeometry WxH+X+Y\n"
    "                             the window's size and position\n"
    "  -style STYLE               the widget style\n"
    "  -reverse                   lay the window out from right to left\n"
    "Any other argument is an error.\n"
    "\n"
    "Exit status:\n"
    "  0  the window was closed\n"
    "  1  no display could be reached\n"
    "  2  bad command line\n";

// Qt's command-line options (QGuiApplication, QApplication and the xcb plugin). Qt takes each
// with one dash or two; those marked `equals` also take their value as -name=value.
struct QtOption {
  std::string_view name;
  bool takesValue;
  bool equals;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true, false},
    {"platformpluginpath", true, false},
    {"platformtheme", true, false},
    {"plugin", true, false},
    {"qwindowgeometry", true, false},
    {"qwindowicon", true, false},
    {"qwindowtitle", true, false},
    {"session", true, true},
    {"style", true, true},
    {"stylesheet", true, true},
    {"qmljsdebugger", false, true},
    {"display", true, false},
    {"geometry", true, false},
    {"title", true, false},
    {"icon", true, false},
    {"name", true, false},
    {"reverse", false, false},
    {"widgetcount", false, false},
    {"sync", false, false},
    {"nograb", false, false},
    {"dograb", false, false},
    {"testability", false, false},
};

// Prints the answer to --help or --version and exits; a failed write is reported, status 1.
[[noreturn]] void printAndExit(const char* text) {
  if (::fcntl(STDOUT_FILENO, F_GETFD) == -1) {
    std::fputs("zarvento: cannot write standard output: it is closed\n", stderr);
    std::exit(1);
  }
  if (const int error = WriteAll(STDOUT_FILENO, text)) {
    std::fprintf(stderr, "zarvento: cannot write standard output: %s\n", std::strerror(error));
    std::exit(1);
  }
  std::exit(0);
}

[[noreturn]] void usageError(const std::string& message) {
  std::fprintf(stderr, "zarvento: %s (see --help)\n", message.c_str());
  std::exit(2);
}

struct CommandLine {
  std::string display;   // the value of -display, if given
  std::string platform;  // the value of -platform, if given
};

// Answers --help and --version, and rejects anything Qt would not read, so that Qt never sees an
// argument that is not one of its options.
CommandLine parse(int argc, char** argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      printAndExit(kHelp);
    }
    if (arg == "--version") {
      printAndExit("zarvento " ZARVENTO_VERSION "\n");
    }
    if (arg.size() < 2 || arg[0] != '-') usageError("unexpected argument " + std::string(arg));
    std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
    const std::size_t equals = name.find('=');
    const bool hasEquals = equals != std::string_view::npos;
    if (hasEquals) name = name.substr(0, equals);
    const QtOption* option = nullptr;
    for (const QtOption& candidate : kQtOptions)
      if (candidate.name == name && (!hasEquals || candidate.equals)) option = &candidate;
    if (option == nullptr) usageError("unknown option " + std::string(arg));
    if (option->takesValue && !hasEquals) {
      if (i + 1 >= argc) usageError(std::string(arg) + " needs a value");
      ++i;
      if (name == "display") line.display = argv[i];
      if (name == "platform") {
        // Qt would take an empty name for a window system it cannot start, and blame the display.
        if (*argv[i] == '\0')
          usageError("-platform needs the name of a window system, not an empty one");
        line.platform = argv[i];
      }
    }
  }
  return line;
}

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

std::string describeDisplay(const CommandLine& line) {
  if (!line.display.empty()) return "-display " + line.display;
  std::string description;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (!isSet(variable)) continue;
    if (!description.empty()) description += ", ";
    description += std::string(variable) + "=" + std::getenv(variable);
  }
  return description;
}

// Qt's messages while the application starts. When no window system can be reached Qt ends the
// program with a fatal message after several lines of explanation; the user gets one line from
// us instead, and status 1. On a good start the held messages are passed on unchanged.
struct StartupMessage {
  QtMsgType type;
  std::string category;
  QString text;
};
std::vector<StartupMessage> g_startupMessages;
CommandLine g_commandLine;

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    g_startupMessages.push_back({type, context.category ? context.category : "", text});
    return;
  }
  // A window system asked for by name that Qt cannot find is named in a warning before the fatal
  // message; any other failure to start a window system is a display that cannot be reached.
  const bool platformNamed = !g_commandLine.platform.empty() || isSet("QT_QPA_PLATFORM");
  for (const StartupMessage& held : g_startupMessages) {
    if (platformNamed &&
        held.text.startsWith(QLatin1String("Could not find the Qt platform plugin"))) {
      std::fprintf(stderr, "zarvento: %s\n", qPrintable(held.text));
      std::_Exit(1);
    }
  }
  const std::string display = describeDisplay(g_commandLine);
  if (!text.contains(QLatin1String("platform plugin could be initialized"))) {
    std::fprintf(stderr, "zarvento: %s\n", qPrintable(text.section(QLatin1Char('\n'), 0, 0)));
  } else if (display.empty()) {
    std::fputs(
        "zarvento: no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); cannot open "
        "the window.\n",
        stderr);
  } else {
    std::fprintf(stderr, "zarvento: cannot connect to the display (%s); cannot open the window.\n",
                 display.c_str());
  }
  std::_Exit(1);  // from inside Qt's start: run no destructors of a half-made application
}

void passOnStartupMessages(QtMessageHandler handler) {
  for (const StartupMessage& message : g_startupMessages)
    handler(message.type,
            QMessageLogContext(nullptr, 0, nullptr,
                               message.category.empty() ? nullptr : message.category.c_str()),
            message.text);
  g_startupMessages.clear();
}

// The program's icon, built in as PNG pictures of every size app/CMakeLists.txt lists, so the
// window shows it without an icon theme or an SVG plugin. Read as PNG by name: left to guess,
// Qt's image reader loads every image format plugin to ask it (about 0.3 MB of memory).
QIcon programIcon() {
  QIcon icon;
  for (const QString& name : QDir(QStringLiteral(":/icons")).entryList(QDir::Files)) {
    QImageReader reader(QStringLiteral(":/icons/") + name, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* fault = ExtendedArithmeticFault()) {
    std::fprintf(stderr, "zarvento: the arithmetic is not the 80-bit extended format (%s)\n",
                 fault);
    return 1;
  }
  g_commandLine = parse(argc, argv);
  try {
    const QtMessageHandler previous = qInstallMessageHandler(holdStartupMessage);
    TApplication application(argc, argv);
    qInstallMessageHandler(previous);
    passOnStartupMessages(previous);
    QGuiApplication::setDesktopFileName(QStringLiteral(ZARVENTO_APP_ID));
    QApplication::setWindowIcon(programIcon());
    application.CreateForm<TForm1>();
    return application.Run();
  } catch (const std::exception& e) {
    // Only a broken build (a layout that does not match the window) ends up here.
    std::fprintf(stderr, "zarvento: %s\n", e.what());
    return 1;
  }
}
