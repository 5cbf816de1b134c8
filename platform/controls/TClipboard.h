#pragma once

#include <string>

#include "platform/graphics/TBitmap.h"

// The desktop's clipboard.
class TClipboard {
 public:
  std::string AsText() const;
  void SetAsText(const std::string& text);
  // Puts the bitmap on the clipboard as an image, pixel for pixel.
  void Assign(const TBitmap& bitmap);
};

TClipboard& Clipboard();
