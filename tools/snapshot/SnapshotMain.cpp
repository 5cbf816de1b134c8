// zarvento-snapshot: computes the main window off screen for given inputs and prints its texts
// as JSON; optionally writes the plot and the window as PNG pictures.
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controls/TApplication.h"
#include "tools/snapshot/Snapshot.h"

namespace {

const char kUsage[] =
    "usage: zarvento-snapshot [--plot FILE.png] [--window FILE.png] INTENSITA_A ANGOLO_A "
    "INTENSITA_B ANGOLO_B\n"
    "       zarvento-snapshot --batch [--plot-dir DIR] [--window-dir DIR] < cases.tsv\n"
    "\n"
    "Builds the Zarvento window off screen (no display needed), types the four inputs in order\n"
    "and prints one JSON line: {\"controls\": {name: text, ...}, \"errors\": [message, ...]}.\n"
    "Conversion errors are part of the result; the exit status is still 0.\n"
    "  --plot FILE.png     the plot, 489 x 313, pixel for pixel\n"
    "  --window FILE.png   the window's client area as a person sees it\n"
    "  --batch             one case a line on standard input, four TAB-separated fields (a field\n"
    "                      may be empty); a fresh window for each; one JSON line each, in order\n"
    "  --plot-dir DIR, --window-dir DIR   with --batch: DIR/<index>.png, index from 0\n"
    "Bad use, a malformed batch line or an unwritable picture: one line on standard error, status "
    "2.\n";

[[noreturn]] void usageError(const std::string& message) {
  std::cerr << "zarvento-snapshot: " << message << " (see --help)\n";
  std::exit(2);
}

struct Options {
  bool batch = false;
  std::string plot, window, plotDir, windowDir;
  std::vector<std::string> inputs;
};

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& target) {
      if (i + 1 >= argc) usageError(arg + " needs a value");
      target = argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (arg == "--batch") {
      options.batch = true;
    } else if (arg == "--plot") {
      value(options.plot);
    } else if (arg == "--window") {
      value(options.window);
    } else if (arg == "--plot-dir") {
      value(options.plotDir);
    } else if (arg == "--window-dir") {
      value(options.windowDir);
    } else if (arg == "--") {
      for (++i; i < argc; ++i) options.inputs.emplace_back(argv[i]);
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      usageError("unknown option " + arg);
    } else {
      options.inputs.push_back(arg);  // texts such as "-30" are inputs, not options
    }
  }
  if (options.batch) {
    if (!options.inputs.empty())
      usageError("--batch takes its cases from standard input, not arguments");
    if (!options.plot.empty() || !options.window.empty())
      usageError("with --batch use --plot-dir and --window-dir");
  } else {
    if (options.inputs.size() != 4)
      usageError("expected 4 inputs, got " + std::to_string(options.inputs.size()));
    if (!options.plotDir.empty() || !options.windowDir.empty())
      usageError("--plot-dir and --window-dir need --batch");
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  // Standard error carries this tool's own one-line errors only, not Qt's chatter about the
  // environment (a missing XDG_RUNTIME_DIR and the like).
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::fprintf(stderr, "%s\n", qPrintable(message));
  });
  setenv("QT_QPA_PLATFORM", "offscreen", 1);  // never a real window, display or not
  TApplication application(argc, argv);
  try {
    if (!options.batch) {
      SnapshotOutputs outputs;
      if (!options.plot.empty()) outputs.plotPng = options.plot;
      if (!options.window.empty()) outputs.windowPng = options.window;
      std::cout << TakeSnapshot(
                       {options.inputs[0], options.inputs[1], options.inputs[2], options.inputs[3]},
                       outputs)
                << '\n';
      return 0;
    }
    std::string input;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;)
      input.append(buffer, n);
    const std::vector<SnapshotInputs> cases = ReadBatch(input);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      SnapshotOutputs outputs;
      if (!options.plotDir.empty())
        outputs.plotPng = options.plotDir + "/" + std::to_string(i) + ".png";
      if (!options.windowDir.empty())
        outputs.windowPng = options.windowDir + "/" + std::to_string(i) + ".png";
      std::cout << TakeSnapshot(cases[i], outputs) << '\n';
    }
    return 0;
  } catch (const std::runtime_error& e) {
    std::cout.flush();
    std::cerr << "zarvento-snapshot: " << e.what() << '\n';
    return 2;
  }
}
