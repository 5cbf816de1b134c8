// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "platform/controls/TControl.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TRect.h"

class FullScreenWidget;

// A view that fills a screen, in the window's colour: another screen than its owner's window's
// when there is one (a projector beside the desktop's own), else the window's; a picture in a
// box of the caller's size, and a text of a few lines in a large type. Escape or F11 closes it
// again. Where the picture and the text go is the caller's choice (TextExtent measures the text).
class TFullScreenView {
 public:
  explicit TFullScreenView(TControl& owner);
  ~TFullScreenView();
  TFullScreenView(const TFullScreenView&) = delete;
  TFullScreenView& operator=(const TFullScreenView&) = delete;

  // The size of the screen the view fills, in pixels.
  int ScreenWidth() const;
  int ScreenHeight() const;
  // The extent of `text` (lines separated by "\n") in type `pixelHeight` pixels high.
  TRect TextExtent(const std::string& text, int pixelHeight) const;

  // What a screen reader calls the view, and the picture on it where the backend shows the
  // picture as a part of its own (the page).
  void SetAccessibleName(const std::string& viewName, const std::string& pictureName);

  void Show();
  void Close();
  bool Showing() const;

  // Device pixels to a pixel on the screen the view fills (2 on a dense screen).
  double PixelRatio() const;
  // A copy of `bitmap`, shown in the box of width x height pixels with its top-left at
  // (left, top): one bitmap pixel to each device pixel when the bitmap is the box's size times
  // PixelRatio(), else stretched to the box without smoothing.
  void SetPicture(const TBitmap& bitmap, int left, int top, int width, int height);
  // The text, lines separated by "\n", with its top-left at (left, top).
  void SetText(const std::string& text, int pixelHeight, int left, int top);

 private:
  std::unique_ptr<FullScreenWidget> m_nativeView;
};
