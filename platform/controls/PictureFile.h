// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/graphics/TBitmap.h"

// Saves the bitmap as a PNG picture (EncodePng) under `path`. On the desktop the file is written
// whole or not at all (WriteFileWhole): an existing file at `path` is left as it was when it
// cannot be written; throws EWriteError with the reason. On the page the same bytes are a
// download named after the path's last part.
void SaveBitmapAsPng(const TBitmap& bitmap, const std::string& path);
