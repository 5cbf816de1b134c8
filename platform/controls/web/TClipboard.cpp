// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TClipboard.h"

#include <stdexcept>

#include "PageFunctions.h"
#include "platform/graphics/Png.h"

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

// The picture goes as PNG, the bytes Save Picture writes.
void TClipboard::Assign(const TBitmap& bitmap) {
  const std::string png = EncodePng(bitmap);
  zv_clipboard_picture(png.data(), static_cast<int>(png.size()));
}

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}
