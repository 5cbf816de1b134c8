// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the snapshot tool that need Qt: the window's picture, an edit's painting, and an
// input's length as the edit counts it.
#include <QImage>
#include <QWidget>

#include "platform/controls/TEdit.h"
#include "platform/controls/TForm.h"
#include "platform/controls/qt/BitmapImage.h"
#include "platform/graphics/Png.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/WholeFile.h"
#include "tools/snapshot/Snapshot.h"
#include "tools/snapshot/SnapshotPictures.h"
#include "tools/snapshot/ToolError.h"

namespace {

// Writes the picture as PNG, whole or not at all, as Save Picture does.
void savePng(const TBitmap& picture, const std::string& path) {
  try {
    WriteFileWhole(path, EncodePng(picture));
  } catch (const EWriteError& e) {
    throw ToolError(ToolError::kFailed, "cannot write " + path + ": " + e.Message());
  }
}

}  // namespace

void SavePlotPicture(const TBitmap& plot, const std::string& path) {
  savePng(plot, path);
}

void SaveWindowPicture(TForm& form, const std::string& path) {
  savePng(FromQImage(form.Widget()->grab().toImage()), path);
}

void ScrollToStart(TEdit& edit) {
  QImage scratch(edit.Width(), edit.Height(), QImage::Format_RGB32);
  edit.Widget()->render(&scratch);
}
