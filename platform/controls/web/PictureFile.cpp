#include "platform/controls/PictureFile.h"

#include "PageFunctions.h"

// The picture goes to the browser as a download named after the path's last part; the page
// encodes it as PNG from the bitmap's pixels.
void SaveBitmapAsPng(const TBitmap& bitmap, const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  zv_download_picture(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), name.c_str());
}
