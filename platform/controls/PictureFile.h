#pragma once

#include <string>

#include "platform/graphics/TBitmap.h"

// Writes the bitmap, pixel for pixel, as a PNG file at `path`. The file appears whole or not at
// all: the picture goes to a temporary file beside it, which replaces `path` only once
// completely written. Throws EWriteError naming the file and the reason when it cannot be
// written; an existing file at `path` is then left as it was.
void SaveBitmapAsPng(const TBitmap& bitmap, const std::string& path);
