// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/PictureFile.h"

#include "PageFunctions.h"
#include "platform/rtl/Exceptions.h"

// The page encodes its pictures in the browser (a canvas's PNG); the program has no encoder.
std::string EncodePng(const TBitmap&) {
  throw EWriteError("the page encodes pictures in the browser, not in the program");
}

// The picture goes to the browser as a download named after the path's last part; the page
// encodes it as PNG from the bitmap's pixels.
void SaveBitmapAsPng(const TBitmap& bitmap, const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  zv_download_picture(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), name.c_str());
}
