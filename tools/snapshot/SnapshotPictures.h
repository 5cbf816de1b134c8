// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/graphics/TBitmap.h"

class TEdit;
class TForm;

// What the snapshot window needs from the toolkit it runs on.

// Writes the plot's bitmap, pixel for pixel, as a PNG file; throws ToolError when it cannot.
void SavePlotPicture(const TBitmap& plot, const std::string& path);
// Writes the form's client area as shown as a PNG file; throws ToolError when it cannot.
void SaveWindowPicture(TForm& form, const std::string& path);
// Scrolls the edit's text back to its start, as a freshly built edit shows it.
void ScrollToStart(TEdit& edit);
