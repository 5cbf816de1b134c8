// SPDX-License-Identifier: GPL-3.0-or-later
// The whole update cycle on four arbitrary texts, through the main window built off screen:
// every cycle ends normally or with the conversion error quoting an input whole, and a cycle
// that converts all four inputs writes results that agree with the vectors.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/EventBoundary.h"
#include "platform/controls/TApplication.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "window/TForm1.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "update cycle: %s: %s\n", what, detail.c_str());
  std::abort();
}

std::vector<std::string> g_errors;
TApplication* g_application = nullptr;
TForm1* g_form = nullptr;

// The fuzzer ends the process with exit(): the window and the application go first, so that
// the leak check at exit sees only what the program itself kept.
void tearDown() {
  delete g_form;
  delete g_application;
}

}  // namespace

// One window for every input, as the program has: each input runs four cycles on it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt keeps argc and argv; the fuzzer's own arguments are not for it.
  static int argc = 1;
  static char name[] = "zarvento-fuzz";
  static char* argv[] = {name, nullptr};
  g_application = new TApplication(argc, argv);
  // Collects the messages instead of showing them, over the application's own handler.
  SetExceptionHandler(
      [](const std::exception_ptr& error) { g_errors.push_back(ExceptionMessage(error)); });
  g_form = new TForm1();
  g_form->DoCreate();
  std::atexit(tearDown);
  return 0;
}

// Input: the four texts IntensitaA, AngoloA, IntensitaB, AngoloB separated by TABs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string texts[4];
  std::size_t field = 0;
  for (const char c : input) {
    if (c == '\t') {
      if (++field == 4) break;
    } else {
      texts[field] += c;
    }
  }

  TForm1* form = g_form;
  TEdit* edits[] = {form->IntensitaA, form->AngoloA, form->IntensitaB, form->AngoloB};
  for (std::size_t i = 0; i < 4; ++i) {
    g_errors.clear();
    edits[i]->ReplaceText(texts[i]);
    if (g_errors.size() > 1) fail("more than one error in one cycle", g_errors.back());
    // What the cycle converts is what the edits hold (an edit keeps whole characters, at most
    // 32767 UTF-16 units).
    // Each vector's texts are checked for emptiness first, then converted in order.
    bool converted = true;
    std::string expectedError;
    for (std::size_t pair = 0; pair < 4 && converted; pair += 2) {
      if (edits[pair]->Text().empty() || edits[pair + 1]->Text().empty()) {
        converted = false;
        break;
      }
      for (std::size_t j = pair; j < pair + 2 && converted; ++j) {
        try {
          StrToInt(edits[j]->Text());
        } catch (const EConvertError&) {
          converted = false;
          expectedError = "'" + edits[j]->Text() + "' is not a valid integer value.";
        }
      }
    }
    if (!expectedError.empty() && (g_errors.empty() || g_errors.front() != expectedError))
      fail("the error does not quote the first bad input",
           g_errors.empty() ? "" : g_errors.front());
    if (expectedError.empty() && !g_errors.empty()) fail("an unexpected error", g_errors.front());
    if (converted) {
      if (form->IntensitaS->Text() != IntToStr(form->VettoreS->GetIntensita()) ||
          form->AngoloD->Text() != IntToStr(form->VettoreD->GetAngolo()))
        fail("results disagree with the vectors", form->IntensitaS->Text());
      const std::string scalar = form->Label17->Caption();
      const std::size_t point = scalar.rfind('.');
      if (scalar.rfind("a Scalar b = ", 0) != 0 || scalar.size() < 13 + 10 ||
          point != scalar.size() - 3)
        fail("the scalar product is not in fixed notation", scalar);
    }
  }
  return 0;
}
