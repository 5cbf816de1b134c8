// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/qt/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

namespace {

const QString kBitmapFamily = QStringLiteral("MS Sans Serif");
const QString kScalableFallback = QStringLiteral("Liberation Sans");

bool& bitmapFontLoaded() {
  static bool loaded = false;
  return loaded;
}

bool screenIsScaled() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr && screen->devicePixelRatio() > 1.0;
}

}  // namespace

void LoadApplicationFonts() {
  const QString path = QStringLiteral(ZARVENTO_MS_SANS_SERIF_PATH);
  if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) {
    bitmapFontLoaded() = true;
  } else {
    std::fprintf(
        stderr, "zarvento: font \"MS Sans Serif\" not found at %s (package fonts-wine); using %s\n",
        qPrintable(path), qPrintable(kScalableFallback));
  }
}

QFont ScalableFont() {
  return QFont(kScalableFallback);
}

QFont ResolveFont(const QString& family, int height) {
  const int pixels = height < 0 ? -height : height;
  QFont font;
  if (family == kBitmapFamily && (!bitmapFontLoaded() || screenIsScaled())) {
    font.setFamily(kScalableFallback);
  } else {
    font.setFamily(family);
  }
  font.setPixelSize(pixels > 0 ? pixels : 11);
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}
