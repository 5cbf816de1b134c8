// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/TBitmap.h"

#include <stdexcept>

// Resizing discards the old picture, even at an unchanged size; a negative size throws before any
// member changes.
void TBitmap::SetSize(int width, int height) {
  if (width < 0 || height < 0) throw std::invalid_argument("TBitmap: negative size");
  m_width = width;
  m_height = height;
  m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFFFFF);
}
