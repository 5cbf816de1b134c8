// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/PictureFile.h"

#include "PageFunctions.h"
#include "platform/graphics/Png.h"

// The picture goes to the browser as a download named after the path's last part, the same
// bytes as the desktop's file.
void SaveBitmapAsPng(const TBitmap& bitmap, const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  const std::string png = EncodePng(bitmap);
  zv_download_picture(png.data(), static_cast<int>(png.size()), name.c_str());
}
