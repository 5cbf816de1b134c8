// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/graphics/TBitmap.h"

// The bitmap, pixel for pixel, as the bytes of a PNG picture: with a colour table where it has
// at most 256 colours (as the plot and the window have), which PNG stores in a byte a pixel.
// The same pixels always give the same bytes. Throws EWriteError when it cannot be encoded.
std::string EncodePng(const TBitmap& bitmap);

// Writes the bitmap as a PNG file at `path` (EncodePng), whole or not at all (WriteFileWhole):
// an existing file at `path` is left as it was when it cannot be written. Throws EWriteError
// with the reason.
void SaveBitmapAsPng(const TBitmap& bitmap, const std::string& path);
