// SPDX-License-Identifier: GPL-3.0-or-later
// zarvento-snapshot: computes the main window off screen for given inputs and prints its texts
// as JSON; optionally writes the plot and the window as PNG pictures.
#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/EventBoundary.h"
#include "platform/controls/TApplication.h"
#include "platform/rtl/Math.h"
#include "tools/snapshot/BatchReader.h"
#include "tools/snapshot/Files.h"
#include "tools/snapshot/Snapshot.h"
#include "tools/snapshot/ToolError.h"

namespace {

const char kHelp[] =
    "Usage: zarvento-snapshot [--plot FILE] [--window FILE] [--] INTENSITA_A ANGOLO_A "
    "INTENSITA_B ANGOLO_B\n"
    "  or:  zarvento-snapshot --batch [--plot-dir DIR] [--window-dir DIR] < CASES\n"
    "  or:  zarvento-snapshot --help | --version\n"
    "\n"
    "Build the Zarvento window off screen (no display needed), type the four inputs into its\n"
    "edits in order and print one JSON line: every control's text by name under \"controls\",\n"
    "and the messages the error box would have shown under \"errors\".\n"
    "The arguments are inputs, never options of the toolkit: \"-30\" or \"-reverse\" is typed\n"
    "as it is. Texts and pictures are the same on every desktop.\n"
    "\n"
    "Options:\n"
    "  --plot FILE        write the plot, 489 x 313, pixel for pixel, as a PNG picture\n"
    "  --window FILE      write the window's client area as a person sees it, as a PNG\n"
    "                     picture\n"
    "  --batch            read the cases from standard input, one a line: four TAB-separated\n"
    "                     fields (a field may be empty, a final CR is dropped); print each\n"
    "                     case's JSON line as soon as it is done, in order\n"
    "  --plot-dir DIR     with --batch: write the plot of case N (from 0) to DIR/N.png\n"
    "  --window-dir DIR   with --batch: write the window of case N to DIR/N.png\n"
    "  --                 take every later argument as an input\n"
    "  -h, --help         print this help and exit\n"
    "  --version          print the version and exit\n"
    "\n"
    "An input longer than an edit holds (32767 UTF-16 code units) is bad use. A picture is\n"
    "written whole or not at all: a failed write leaves any earlier file of that name as it\n"
    "was.\n"
    "\n"
    "Exit status:\n"
    "  0  every case was done; conversion errors are part of the result\n"
    "  1  standard input could not be read, or standard output or a picture could not be\n"
    "     written (one line on standard error says which)\n"
    "  2  bad use: an unknown option, a wrong number of inputs, a malformed batch line or an\n"
    "     input too long for its edit (one line on standard error)\n"
    "\n"
    "Examples:\n"
    "  $ zarvento-snapshot --window window.png 120 20 80 60\n"
    "  $ printf '120\\t20\\t80\\t60\\n50\\t-30\\t$1E\\t90\\n' | zarvento-snapshot --batch "
    "--plot-dir plots\n";

struct Options {
  enum class Action { Help, Version, One, Batch } action = Action::One;
  SnapshotPictures pictures;
  std::optional<std::string> plotDir, windowDir;
  std::vector<std::string> inputs;
};

[[noreturn]] void badUse(const std::string& message) {
  throw ToolError(ToolError::kBadUse, message + " (see --help)");
}

Options parse(int argc, char** argv) {
  Options options;
  bool batch = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::optional<std::string>& target) {
      if (i + 1 >= argc) badUse(arg + " needs a value");
      target = argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.action = Options::Action::Help;
      return options;
    } else if (arg == "--version") {
      options.action = Options::Action::Version;
      return options;
    } else if (arg == "--batch") {
      batch = true;
    } else if (arg == "--plot") {
      value(options.pictures.plot);
    } else if (arg == "--window") {
      value(options.pictures.window);
    } else if (arg == "--plot-dir") {
      value(options.plotDir);
    } else if (arg == "--window-dir") {
      value(options.windowDir);
    } else if (arg == "--") {
      for (++i; i < argc; ++i) options.inputs.emplace_back(argv[i]);
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      badUse("unknown option " + arg);
    } else {
      options.inputs.push_back(arg);  // texts such as "-30" are inputs, not options
    }
  }
  if (batch) {
    options.action = Options::Action::Batch;
    if (!options.inputs.empty())
      badUse("--batch takes its cases from standard input, not arguments");
    if (options.pictures.plot || options.pictures.window)
      badUse("with --batch use --plot-dir and --window-dir");
  } else {
    if (options.inputs.size() != 4)
      badUse("expected 4 inputs, got " + std::to_string(options.inputs.size()));
    if (options.plotDir || options.windowDir) badUse("--plot-dir and --window-dir need --batch");
    CheckInputsFit({options.inputs[0], options.inputs[1], options.inputs[2], options.inputs[3]},
                   "");
  }
  return options;
}

// What the desktop could change in an off-screen window, taken away before Qt starts: a
// platform theme (GTK's needs a display and brings its colours), a style, and scaling or a
// font resolution that change the sizes of the pictures and the fonts.
void leaveTheDesktopOut() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);  // never a real window, display or not
  for (const char* name :
       {"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
        "QT_ENABLE_HIGHDPI_SCALING", "QT_AUTO_SCREEN_SCALE_FACTOR",
        "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_DEVICE_PIXEL_RATIO", "QT_FONT_DPI",
        "QT_USE_PHYSICAL_DPI", "QT_DPI_ADJUSTMENT_POLICY"})
    unsetenv(name);
}

void runBatch(const Options& options) {
  SnapshotWindow window(options.plotDir.has_value() || options.windowDir.has_value());
  BatchReader reader(STDIN_FILENO);
  for (long long index = 0;; ++index) {
    const std::optional<SnapshotInputs> inputs = reader.Next();
    if (!inputs) return;
    SnapshotPictures pictures;
    const std::string name = "/" + std::to_string(index) + ".png";
    if (options.plotDir) pictures.plot = *options.plotDir + name;
    if (options.windowDir) pictures.window = *options.windowDir + name;
    WriteStandardOutput(window.Take(*inputs, pictures) + '\n');
  }
}

// Ends the tool with one line on standard error.
int fail(std::string message, ToolError::Status status) {
  for (char& c : message)
    if (c == '\n' || c == '\r' || c == '\0') c = ' ';
  std::fprintf(stderr, "zarvento-snapshot: %s\n", message.c_str());
  return status;
}

int run(int argc, char** argv) {
  if (const char* fault = ExtendedArithmeticFault())
    throw ToolError(
        ToolError::kFailed,
        std::string("the arithmetic is not the 80-bit extended format (") + fault + ")");
  const ClosedStandardStreams closed = OccupyStandardDescriptors();
  const Options options = parse(argc, argv);
  if (closed.output)
    throw ToolError(ToolError::kFailed, "cannot write standard output: it is closed");
  switch (options.action) {
    case Options::Action::Help:
      WriteStandardOutput(kHelp);
      return 0;
    case Options::Action::Version:
      WriteStandardOutput("zarvento-snapshot " ZARVENTO_VERSION "\n");
      return 0;
    case Options::Action::Batch:
    case Options::Action::One:
      break;
  }
  if (options.action == Options::Action::Batch && closed.input)
    throw ToolError(ToolError::kFailed, "cannot read standard input: it is closed");

  leaveTheDesktopOut();
  // Standard error carries this tool's own one-line errors only, not Qt's chatter about the
  // environment (a missing XDG_RUNTIME_DIR and the like).
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::fprintf(stderr, "%s\n", qPrintable(message));
  });
  // Qt reads options from its argument list (-platform, -style, -reverse, ...); this tool's
  // arguments are data, so Qt gets the program's name alone.
  int qtArgc = 1;
  char programName[] = "zarvento-snapshot";
  char* qtArgv[] = {programName, nullptr};
  // The application keeps Qt's own light palette, whatever a theme would have said.
  TApplication application(qtArgc, qtArgv);

  if (options.action == Options::Action::Batch) {
    runBatch(options);
  } else {
    const std::vector<std::string>& in = options.inputs;
    WriteStandardOutput(SnapshotWindow().Take({in[0], in[1], in[2], in[3]}, options.pictures) +
                        '\n');
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const ToolError& error) {
    return fail(error.what(), error.GetStatus());
  } catch (...) {
    // Whatever else stops the tool (no memory left, a fault of its own) is a failure as well.
    return fail(ExceptionMessage(std::current_exception()), ToolError::kFailed);
  }
}
