/*
 * Carries text and pictures between the program and the clipboard of Qt's application, converting
 * each on the way, so that application must exist before the content is read or set.
 */
#include "platform/controls/TClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/controls/BitmapImage.h"
#include "platform/controls/QtConvert.h"

std::string TClipboard::AsText() const {
  return fromQt(QGuiApplication::clipboard()->text());
}

void TClipboard::SetAsText(const std::string& text) {
  QGuiApplication::clipboard()->setText(toQt(text));
}

void TClipboard::Assign(const TBitmap& bitmap) {
  QGuiApplication::clipboard()->setImage(ToQImage(bitmap));
}

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}
