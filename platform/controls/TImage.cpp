// SPDX-License-Identifier: GPL-3.0-or-later
// How the image's pointer and keys become events, on every backend.
#include "platform/controls/TImage.h"

#include "platform/graphics/ScaledDrawing.h"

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

bool TImage::keyDown(std::uint16_t key, TShiftState shift) {
  if (key == 0 || !OnKeyDown) return false;
  fire([&](TControl* sender) { OnKeyDown(sender, key, shift); });
  return key == 0;
}

void TImage::SetScaledPainter(std::function<void(TBitmap& target, double scale)> painter) {
  m_scaledPainter = std::move(painter);
}

// At its own size the picture is the bitmap itself, whatever paints it larger. Before the
// canvas was first used, the picture is white.
TBitmap TImage::ScaledPicture(double scale) const {
  if (m_bitmap == nullptr) return {ScaledSize(Width(), scale), ScaledSize(Height(), scale)};
  TBitmap picture(ScaledSize(m_bitmap->Width(), scale), ScaledSize(m_bitmap->Height(), scale));
  if (picture.Width() == m_bitmap->Width() && picture.Height() == m_bitmap->Height())
    return *m_bitmap;
  if (m_scaledPainter)
    m_scaledPainter(picture, scale);
  else
    EnlargeBitmap(*m_bitmap, picture);
  return picture;
}
