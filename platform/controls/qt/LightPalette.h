// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPalette;

// The light palette the window is drawn with on every desktop: Qt's own default look (button
// face #efefef, white boxes, black text), whatever palette a desktop theme would impose.
QPalette LightPalette();

// Makes the light palette the application's palette, for every widget class a platform theme
// can give a palette of its own, and again whenever the desktop theme changes.
void KeepLightPalette();
