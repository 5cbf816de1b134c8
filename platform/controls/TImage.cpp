// SPDX-License-Identifier: GPL-3.0-or-later
// How the image's pointer and keys become events, on every backend.
#include "platform/controls/TImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

void TImage::pointer(Pointer action, TMouseButton button, TShiftState shift, int x, int y) {
  switch (action) {
    case Pointer::kMove:
      if (OnMouseMove) fire([&](TControl* sender) { OnMouseMove(sender, shift, x, y); });
      return;
    case Pointer::kDown:
      if (OnMouseDown) fire([&](TControl* sender) { OnMouseDown(sender, button, shift, x, y); });
      return;
    case Pointer::kUp:
      if (OnMouseUp) fire([&](TControl* sender) { OnMouseUp(sender, button, shift, x, y); });
      return;
    case Pointer::kCancel:
      // No button comes up: what the pointer began is undone, as Escape undoes it.
      if (MouseCapture()) keyDown(VK_ESCAPE, {});
      return;
  }
}

// The handler works on this function's own copy of the key: clearing it to 0 marks it as used,
// which the final comparison reports. A key that arrives as 0 is turned away first, as it would
// look used.
bool TImage::keyDown(std::uint16_t key, TShiftState shift) {
  if (key == 0 || !OnKeyDown) return false;
  fire([&](TControl* sender) { OnKeyDown(sender, key, shift); });
  return key == 0;
}

void TImage::SetScaledPainter(std::function<void(TBitmap& target, double scale)> painter) {
  m_scaledPainter = std::move(painter);
}

TBitmap TImage::ScaledPicture(double scale) const {
  // At least one pixel each way, so a tiny image or scale still gives a bitmap and the divisions
  // below never divide by zero.
  const int width = std::max(1, static_cast<int>(std::lround(Width() * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(Height() * scale)));
  TBitmap target(width, height);
  if (m_scaledPainter) {
    m_scaledPainter(target, scale);
    return target;
  }
  // With nothing to enlarge, the target goes back as it was constructed, at the scaled size.
  if (!m_bitmap || m_bitmap->Width() <= 0 || m_bitmap->Height() <= 0) return target;
  // Each pixel a square: the source pixel under each target pixel's top-left corner.
  const TBitmap& source = *m_bitmap;
  // The source column for each target column is worked out once and shared by the rows. From 100
  // to 150 pixels wide, x = 149 gives 149 * 100 / 150 = 99, the last column. The product is taken
  // in 64 bits so that it can't overflow an int.
  std::vector<int> column(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x)
    column[static_cast<std::size_t>(x)] =
        std::min(source.Width() - 1, static_cast<int>(std::int64_t{x} * source.Width() / width));
  int filledFrom = -1;
  for (int y = 0; y < height; ++y) {
    const int from =
        std::min(source.Height() - 1, static_cast<int>(std::int64_t{y} * source.Height() / height));
    std::uint32_t* out = target.ScanLine(y);
    // Enlarging repeats source rows, so a repeat is copied from the finished row above. At twice
    // the height, rows 0 and 1 both come from source row 0, and row 1 is a plain copy.
    if (y > 0 && from == filledFrom) {
      std::memcpy(out, target.ScanLine(y - 1),
                  sizeof(std::uint32_t) * static_cast<std::size_t>(width));
      continue;
    }
    const std::uint32_t* in = source.ScanLine(from);
    for (int x = 0; x < width; ++x) out[x] = in[column[static_cast<std::size_t>(x)]];
    filledFrom = from;
  }
  return target;
}
