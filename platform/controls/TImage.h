// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "platform/controls/TControl.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TCanvas.h"

class ImageWidget;
class TPopupMenu;

// A picture control with a drawing surface. Its Canvas draws into a bitmap created at the
// control's size on first use and kept thereafter; the control shows the bitmap and repaints
// only the part a drawing operation changed.
class TImage : public TControl {
 public:
  explicit TImage(TControl* parent);
  ~TImage() override;
  std::string ClassName() const override { return "TImage"; }

  TCanvas& Canvas();
  // The bitmap, or null before the canvas was first used.
  const TBitmap* Bitmap() const { return m_bitmap.get(); }

  // The menu a right click pops up over the image, and Shift+F10 or the Menu key at its centre
  // while it has the focus; null for none. (A focused image is framed just outside its pixels.)
  void SetPopupMenu(TPopupMenu* menu);
  // Draws the picture `scale` times as large into `target` (sized by the caller, normally the
  // image's size times `scale`, rounded). Set by the program that draws the picture; without
  // one, ScaledPicture enlarges the bitmap, each pixel a square.
  void SetScaledPainter(std::function<void(TBitmap& target, double scale)> painter);
  TBitmap ScaledPicture(double scale) const;

  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  // Keys pressed while the image holds the mouse (SetMouseCapture).
  TKeyEvent OnKeyDown;

 private:
  // What the backend forwards: the pointer (a mouse button, a finger, a pen) going down, moving,
  // going up, or taken away by the system (a cancelled touch, undone as Escape undoes a drag),
  // and a key (true: a handler used it).
  enum class Pointer { kDown, kMove, kUp, kCancel };
  void pointer(Pointer action, TMouseButton button, TShiftState shift, int x, int y);
  bool keyDown(std::uint16_t key, TShiftState shift);

  ImageWidget* m_nativeImage;
  std::unique_ptr<TBitmap> m_bitmap;
  std::unique_ptr<TCanvas> m_canvas;
  std::function<void(TBitmap& target, double scale)> m_scaledPainter;
};
