// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/graphics/TBitmap.h"

// The bitmap, pixel for pixel, as the bytes of a PNG picture: with a colour table where it has
// at most 256 colours (as the plot and the window have), the colours in the order they first
// appear and one byte a pixel; else 8-bit RGB. The same pixels always give the same bytes, on
// every platform. Throws EWriteError when it cannot be encoded (an empty bitmap).
std::string EncodePng(const TBitmap& bitmap);
