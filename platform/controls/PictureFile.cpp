// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/PictureFile.h"

#include "platform/graphics/Png.h"
#include "platform/rtl/WholeFile.h"

void SaveBitmapAsPng(const TBitmap& bitmap, const std::string& path) {
  WriteFileWhole(path, EncodePng(bitmap));
}
