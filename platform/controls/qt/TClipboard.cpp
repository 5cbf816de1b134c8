// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/controls/qt/BitmapImage.h"
#include "platform/controls/qt/QtConvert.h"

// Moves text, HTML and pictures to and from the desktop's clipboard through Qt, which needs the
// application object to exist first; each read asks the clipboard anew.
std::string TClipboard::AsText() const {
  return fromQt(QGuiApplication::clipboard()->text());
}

void TClipboard::SetAsText(const std::string& text) {
  QGuiApplication::clipboard()->setText(toQt(text));
}

// Both forms travel in one QMimeData because each set replaces the clipboard's whole content: set
// separately, only the last would remain.
void TClipboard::SetAsTextAndHtml(const std::string& text, const std::string& html) {
  auto* data = new QMimeData;  // the clipboard takes it over
  data->setText(toQt(text));
  data->setHtml(toQt(html));
  QGuiApplication::clipboard()->setMimeData(data);
}

std::string TClipboard::AsHtml() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data != nullptr && data->hasHtml() ? fromQt(data->html()) : std::string();
}

void TClipboard::Assign(const TBitmap& bitmap) {
  QGuiApplication::clipboard()->setImage(ToQImage(bitmap));
}

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}
