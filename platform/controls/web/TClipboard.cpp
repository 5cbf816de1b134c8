// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TClipboard.h"

#include <stdexcept>

#include "PageFunctions.h"

// The browser's clipboard, written through the page. The page may read it only on a paste
// event, never when the program asks: AsText fails loudly.
std::string TClipboard::AsText() const {
  throw std::logic_error("TClipboard::AsText: the page cannot read the clipboard on demand");
}

std::string TClipboard::AsHtml() const {
  throw std::logic_error("TClipboard::AsHtml: the page cannot read the clipboard on demand");
}

// Both forms go in one clipboard item where the browser allows it, else the text alone.
void TClipboard::SetAsTextAndHtml(const std::string& text, const std::string& html) {
  zv_clipboard_text_html(text.c_str(), html.c_str());
}

void TClipboard::SetAsText(const std::string& text) {
  zv_clipboard_text(text.c_str());
}

void TClipboard::Assign(const TBitmap& bitmap) {
  zv_clipboard_picture(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height());
}

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}
