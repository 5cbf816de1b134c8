// SPDX-License-Identifier: GPL-3.0-or-later
// The program in the browser: the main window on the page, and the page's zarvento.batch, which
// computes cases as zarvento-snapshot --batch does, with the same window code.
#include <emscripten/emscripten.h>

#include <fcntl.h>
#include <malloc.h>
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

// The batch being computed (zv_batch_begin), its cases' file and the lines of its last slice.
constexpr const char* kBatchPath = "/batch-cases";
std::unique_ptr<SnapshotWindow> g_batchWindow;
std::unique_ptr<BatchReader> g_batchReader;
int g_batchFd = -1;
std::string g_batchOutput;

void endBatch() {
  g_batchReader.reset();
  if (g_batchFd >= 0) {
    close(g_batchFd);
    g_batchFd = -1;
  }
  unlink(kBatchPath);
}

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

// A batch of cases, computed a slice at a time so that the page runs between the slices: its
// cases are stored in the page's file system and read as zarvento-snapshot --batch reads them.
// zv_batch_output holds the lines of the last slice, or the message of the error that ended it.
EMSCRIPTEN_KEEPALIVE int zv_batch_begin(const char* cases, int size) {
  endBatch();
  try {
    if (!g_batchWindow) g_batchWindow = std::make_unique<SnapshotWindow>(false);
    std::FILE* file = std::fopen(kBatchPath, "wb");
    if (file == nullptr) throw ToolError(ToolError::kFailed, "cannot store the cases");
    const std::size_t length = size > 0 ? static_cast<std::size_t>(size) : 0;
    const bool written = std::fwrite(cases, 1, length, file) == length;
    if (std::fclose(file) != 0 || !written)
      throw ToolError(ToolError::kFailed, "cannot store the cases");
    g_batchFd = open(kBatchPath, O_RDONLY);
    if (g_batchFd < 0) throw ToolError(ToolError::kFailed, "cannot read the cases");
    g_batchReader = std::make_unique<BatchReader>(g_batchFd);
    return 0;
  } catch (const std::exception& error) {
    endBatch();
    g_batchOutput = error.what();
    return -1;
  }
}

// Computes up to `count` more cases of the batch begun, their lines added to zv_batch_output: 1
// while cases are left, 0 at the end, -1 for an error (then zv_batch_output is its message).
// After 0 or -1 the batch has ended.
EMSCRIPTEN_KEEPALIVE int zv_batch_step(int count) {
  if (!g_batchReader) {
    g_batchOutput = "no batch begun";
    return -1;
  }
  try {
    for (int i = 0; i < count; ++i) {
      const std::optional<SnapshotInputs> inputs = g_batchReader->Next();
      if (!inputs) {
        endBatch();
        return 0;
      }
      g_batchOutput += g_batchWindow->Take(*inputs, {}) + '\n';
    }
    return 1;
  } catch (const std::exception& error) {
    endBatch();
    g_batchOutput = error.what();
    return -1;
  }
}

EMSCRIPTEN_KEEPALIVE const char* zv_batch_output() {
  return g_batchOutput.data();
}
EMSCRIPTEN_KEEPALIVE int zv_batch_output_size() {
  return static_cast<int>(g_batchOutput.size());
}
// Empties zv_batch_output once the page has taken its lines.
EMSCRIPTEN_KEEPALIVE void zv_batch_output_taken() {
  g_batchOutput.clear();
}

// Ends the batch (finished or not) and gives back all the memory it held.
EMSCRIPTEN_KEEPALIVE void zv_batch_end() {
  endBatch();
  std::string().swap(g_batchOutput);
}

// The bytes of the program's heap in use, to see that work gives its memory back.
EMSCRIPTEN_KEEPALIVE int zv_heap_in_use() {
  return static_cast<int>(mallinfo().uordblks);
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
