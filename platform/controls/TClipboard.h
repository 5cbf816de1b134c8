// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/graphics/TBitmap.h"

// The desktop's clipboard.
class TClipboard {
 public:
  std::string AsText() const;
  void SetAsText(const std::string& text);
  // Puts the same content twice: as plain text and as an HTML fragment (text/html), which
  // spreadsheets and word processors prefer when pasting.
  void SetAsTextAndHtml(const std::string& text, const std::string& html);
  // The HTML on the clipboard; empty when there is none.
  std::string AsHtml() const;
  // Puts the bitmap on the clipboard as an image, pixel for pixel.
  void Assign(const TBitmap& bitmap);
};

TClipboard& Clipboard();
