// SPDX-License-Identifier: GPL-3.0-or-later
// Soak: one window, many update cycles on random texts in one process. Prints the peak resident
// memory after 1,000 cycles and at the end, and fails when it grew by more than a small margin;
// under the sanitizers the leak check at exit runs as well.
// Usage: zarvento_soak [CYCLES]   (default 100000)
#include <sys/resource.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/controls/EventBoundary.h"
#include "platform/controls/TApplication.h"
#include "window/TForm1.h"

#if defined(__SANITIZE_ADDRESS__)
// Freed memory waits in AddressSanitizer's quarantine before reuse; a quarantine that fills
// within the first thousand cycles keeps the peak a measure of what the program holds.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=1";
}
#endif

namespace {

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A text as a user might type or paste it: mostly numbers, some mistakes, now and then a long
// paste.
std::string randomText(std::mt19937_64& random) {
  auto pick = [&random](std::uint64_t n) { return random() % n; };
  switch (pick(10)) {
    case 0:
      return "";
    case 1:
      return "-";
    case 2:
      return std::to_string(static_cast<std::int32_t>(random()));
    case 3: {
      char hex[16];
      std::snprintf(hex, sizeof hex, "$%X", static_cast<unsigned>(random()));
      return hex;
    }
    case 4:
      return std::string(pick(3), ' ') + std::to_string(pick(1000));
    case 5:
      return std::string(1 + pick(600), static_cast<char>('0' + pick(10)));
    case 6: {
      std::string text(1 + pick(12), ' ');
      for (char& c : text) c = static_cast<char>(' ' + pick(95));
      return text;
    }
    default:
      return std::to_string(pick(400));
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const long cycles = argc > 1 ? std::atol(argv[1]) : 100000;
  int qtArgc = 1;
  TApplication application(qtArgc, argv);
  long errors = 0;
  const ScopedExceptionHandler countErrors([&errors](const std::exception_ptr&) { ++errors; });
  TForm1& form = application.CreateForm<TForm1>();
  form.Show();
  TEdit* inputs[] = {form.IntensitaA, form.AngoloA, form.IntensitaB, form.AngoloB};

  std::mt19937_64 random(20261215);
  long peakAtThousand = 0;
  for (long cycle = 1; cycle <= cycles; ++cycle) {
    inputs[random() % 4]->ReplaceText(randomText(random));
    if (cycle % 100 == 0) QApplication::processEvents();  // the window repaints
    if (cycle == 1000) peakAtThousand = peakKilobytes();
    if (cycle % 10000 == 0) {
      std::printf("peak RSS after %ld cycles: %ld KiB\n", cycle, peakKilobytes());
      std::fflush(stdout);
    }
  }
  const long peak = peakKilobytes();
  std::printf("cycles: %ld, errors shown: %ld\n", cycles, errors);
  std::printf("peak RSS after 1000 cycles: %ld KiB\n", peakAtThousand);
  std::printf("peak RSS after %ld cycles: %ld KiB\n", cycles, peak);
  const long marginKilobytes = 8L * 1024;
  if (cycles >= 1000 && peak > peakAtThousand + marginKilobytes) {
    std::printf("memory grew by %ld KiB\n", peak - peakAtThousand);
    return 1;
  }
  return 0;
}
