// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/qt/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QScreen>

#include <cstdio>

namespace {

const QString kBitmapFamily = QStringLiteral("MS Sans Serif");
const QString kScalableFallback = QStringLiteral("Liberation Sans");
const QString kCharacterFallback = QStringLiteral("DejaVu Sans");
// The size of the window's text, at which the bitmap font is checked.
constexpr int kWindowPixelSize = 11;

// The application font id of the bitmap font, or -1 while it is not loaded.
int& bitmapFontId() {
  static int id = -1;
  return id;
}

bool screenIsScaled() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr && screen->devicePixelRatio() > 1.0;
}

bool hasInk(const QImage& picture) {
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      if (qGray(line[x]) < 128) return true;
  }
  return false;
}

// Whether `family`, at the window's size, draws each digit with ink and no two alike: a damaged
// file can still load, with its glyphs' pictures gone.
bool drawsDigits(const QString& family) {
  QFont font(family);
  font.setPixelSize(kWindowPixelSize);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
  if (QFontInfo(font).family() != family) return false;
  const QFontMetrics metrics(font);
  QList<QImage> digits;
  for (const QChar digit : QStringLiteral("0123456789")) {
    if (!metrics.inFont(digit) || metrics.horizontalAdvance(digit) <= 0) return false;
    QImage picture(metrics.horizontalAdvance(digit), metrics.height(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
      QPainter painter(&picture);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(0, metrics.ascent(), QString(digit));
    }
    if (!hasInk(picture) || digits.contains(picture)) return false;
    digits.append(picture);
  }
  return true;
}

}  // namespace

QString BitmapFontPath() {
  return QStringLiteral(ZARVENTO_MS_SANS_SERIF_PATH);
}

void LoadApplicationFonts() {
  LoadApplicationFonts(BitmapFontPath());
}

void LoadApplicationFonts(const QString& bitmapFontPath) {
  if (bitmapFontId() >= 0) QFontDatabase::removeApplicationFont(bitmapFontId());
  bitmapFontId() = -1;
  QString fault;
  if (!QFile::exists(bitmapFontPath)) {
    fault = QStringLiteral("not found at %1").arg(bitmapFontPath);
  } else {
    const int id = QFontDatabase::addApplicationFont(bitmapFontPath);
    if (id < 0) {
      fault = QStringLiteral("at %1 does not load").arg(bitmapFontPath);
    } else if (!QFontDatabase::applicationFontFamilies(id).contains(kBitmapFamily) ||
               !drawsDigits(kBitmapFamily)) {
      QFontDatabase::removeApplicationFont(id);
      fault = QStringLiteral("at %1 draws no readable text").arg(bitmapFontPath);
    } else {
      bitmapFontId() = id;
    }
  }
  if (!fault.isEmpty())
    std::fprintf(stderr, "zarvento: font \"%s\" %s (package fonts-wine); using %s\n",
                 qPrintable(kBitmapFamily), qPrintable(fault), qPrintable(kScalableFallback));
}

QFont ScalableFont() {
  return QFont(kScalableFallback);
}

QFont ResolveFont(const QString& family, int height) {
  const int pixels = height < 0 ? -height : height;
  QFont font;
  if (family == kBitmapFamily && (bitmapFontId() < 0 || screenIsScaled())) {
    font.setFamily(kScalableFallback);
  } else {
    font.setFamily(family);
  }
  font.setPixelSize(pixels > 0 ? pixels : 11);
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

QFont FallbackFont(const QFont& font) {
  QFont fallback = font;
  fallback.setFamily(kCharacterFallback);
  // The size the font has, which for a bitmap font is its strike's (13 pixels for the window's
  // 11), not the size asked of it.
  fallback.setPixelSize(QFontInfo(font).pixelSize());
  // Light hinting whatever the machine's font settings: its advances stay fractional, so a
  // character after it lands where it did in the reviewed pictures.
  fallback.setHintingPreference(QFont::PreferVerticalHinting);
  return fallback;
}
