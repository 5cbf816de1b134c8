// SPDX-License-Identifier: GPL-3.0-or-later
// The program in the browser: the main window on the page, and the page's zarvento.batch, which
// computes cases as zarvento-snapshot --batch does, with the same window code.
#include <emscripten/emscripten.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "PageFunctions.h"
#include "WebElement.h"
#include "platform/controls/TApplication.h"
#include "platform/graphics/Png.h"
#include "platform/rtl/Math.h"
#include "tools/snapshot/BatchReader.h"
#include "tools/snapshot/Snapshot.h"
#include "tools/snapshot/SnapshotPictures.h"
#include "tools/snapshot/ToolError.h"
#include "window/TForm1.h"

namespace {

TForm1* g_form = nullptr;

char* newString(const std::string& text) {
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

// The page's batch takes no pictures: zarvento.plotPng() gives the plot of the window shown.
void SavePlotPicture(const TBitmap&, const std::string& path) {
  throw ToolError(ToolError::kBadUse, "the page writes no picture files: " + path);
}
void SaveWindowPicture(TForm&, const std::string& path) {
  throw ToolError(ToolError::kBadUse, "the page writes no picture files: " + path);
}
void ScrollToStart(TEdit&) {}

extern "C" {

// The lines zarvento-snapshot --batch prints for `cases`, or "!" and the message of the error
// that stopped it (malloc'd: the page frees it).
EMSCRIPTEN_KEEPALIVE char* zv_batch(const char* cases) {
  static std::unique_ptr<SnapshotWindow> window;
  try {
    if (!window) window = std::make_unique<SnapshotWindow>(false);
    const char* path = "/batch-cases";
    {
      std::FILE* file = std::fopen(path, "wb");
      if (file == nullptr) throw ToolError(ToolError::kFailed, "cannot store the cases");
      std::fwrite(cases, 1, std::strlen(cases), file);
      std::fclose(file);
    }
    const int fd = open(path, O_RDONLY);
    std::string out;
    try {
      BatchReader reader(fd);
      while (const std::optional<SnapshotInputs> inputs = reader.Next())
        out += window->Take(*inputs, {}) + '\n';
    } catch (...) {
      close(fd);
      unlink(path);
      throw;
    }
    close(fd);
    unlink(path);
    return newString(out);
  } catch (const std::exception& error) {
    return newString(std::string("!") + error.what());
  }
}

// Types the four inputs as a drag does: one change for all (the share link's values).
EMSCRIPTEN_KEEPALIVE void zv_set_inputs(const char* intensitaA, const char* angoloA,
                                        const char* intensitaB, const char* angoloB) {
  if (g_form == nullptr) return;
  g_form->IntensitaA->SetTextQuietly(intensitaA);
  g_form->AngoloA->SetTextQuietly(angoloA);
  g_form->IntensitaB->SetTextQuietly(intensitaB);
  g_form->AngoloB->ReplaceText(angoloB);
  WebElement::Flush();
}

// The plot of the window shown as a PNG data: address (malloc'd: the page frees it): at 1 the
// bytes Save Picture gives, else the plot drawn `scale` times as large.
EMSCRIPTEN_KEEPALIVE char* zv_plot_png(double scale) {
  if (g_form == nullptr) return newString("");
  const std::string png = EncodePng(g_form->Anteprima->ScaledPicture(scale));
  return zv_png_url(png.data(), static_cast<int>(png.size()));
}

}  // extern "C"

int main() {
  if (const char* fault = ExtendedArithmeticFault()) {
    std::fprintf(stderr, "zarvento: the arithmetic is not the 80-bit extended format (%s)\n",
                 fault);
    return 1;
  }
  static int argc = 1;
  static char name[] = "zarvento";
  static char* argv[] = {name, nullptr};
  static TApplication application(argc, argv);
  g_form = &application.CreateForm<TForm1>();
  return application.Run();
}
