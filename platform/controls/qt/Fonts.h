// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// Makes the bundled desktop fonts known to Qt. A bitmap font that is missing, or that loads but
// draws nothing readable (its digits not each inked and distinct), is reported in one line on
// standard error and Liberation Sans stands in for it. Called again, it replaces the bitmap font it
// loaded before; the path is for tests (by default the one fonts-wine installs).
void LoadApplicationFonts();
void LoadApplicationFonts(const QString& bitmapFontPath);

// Where fonts-wine installs the bitmap font "MS Sans Serif".
QString BitmapFontPath();

// The font for a family name and a height in the layout's convention (negative: character
// height in pixels). "MS Sans Serif" is a bitmap font with no large sizes: on a scaled screen,
// or where it is missing, Liberation Sans at the same pixel size stands in.
QFont ResolveFont(const QString& family, int height);

// The scalable font that stands in: text of any size, as a presentation's.
QFont ScalableFont();

// The font that draws, at the size `font` has, a character `font` lacks (the minus sign of the
// arrows' names in the bitmap font): DejaVu Sans (package fonts-dejavu-core), named here so
// that the machine's font preferences never choose it.
QFont FallbackFont(const QFont& font);
