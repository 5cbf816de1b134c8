// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// Makes the bundled desktop fonts known to Qt; reports on standard error a font it cannot find.
void LoadApplicationFonts();

// The font for a family name and a height in the layout's convention (negative: character
// height in pixels). "MS Sans Serif" is a bitmap font with no large sizes: on a scaled screen,
// or where it is missing, Liberation Sans at the same pixel size stands in.
QFont ResolveFont(const QString& family, int height);

// The scalable font that stands in: text of any size, as a presentation's.
QFont ScalableFont();
