// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TImage.h"

#include <cstdlib>

#include "PageFunctions.h"
#include "WebElement.h"
#include "platform/controls/TPopupMenu.h"

// A <canvas> of the control's size showing the bitmap pixel for pixel. Drawing marks the
// changed part; the page gets it once the event that drew has been handled.
// Where the page shows the canvas larger (a device with several pixels to the CSS pixel, an
// enlarged arrangement), the canvas has one pixel for each device pixel, filled from the
// image's ScaledPicture after every change.
class ImageWidget : public WebElement {
 public:
  ImageWidget(WebElement* parent, TImage& image) : WebElement("canvas", parent), m_image(image) {}
  TPopupMenu* popupMenu = nullptr;
  double scale = 1;

  bool PresentScaled() override {
    if (scale == 1) return false;
    const TBitmap picture = m_image.ScaledPicture(scale);
    zv_put_scaled(Handle(), picture.ScanLine(0), picture.Width(), picture.Height());
    return true;
  }

 private:
  TImage& m_image;
};

namespace {

TTextMask textMask(const std::string& text, double scale) {
  std::uint8_t* mask = zv_text_mask(text.c_str(), scale);
  TTextMask result;
  result.Width = mask[0] | mask[1] << 8;
  result.Height = mask[2] | mask[3] << 8;
  result.Ink.assign(mask + 4, mask + 4 + result.Width * result.Height);
  std::free(mask);
  return result;
}

}  // namespace

TImage::TImage(TControl* parent)
    : TControl(parent, new ImageWidget(parent->Widget(), *this)),
      m_nativeImage(static_cast<ImageWidget*>(Widget())) {
  m_nativeImage->SetAttribute("role", "img");
  m_nativeImage->onPointer = [this](int kind, TMouseButton button, TShiftState shift, int x,
                                    int y) {
    static constexpr Pointer kActions[] = {Pointer::kDown, Pointer::kMove, Pointer::kUp,
                                           Pointer::kCancel};
    if (kind >= 0 && kind < 4) pointer(kActions[kind], button, shift, x, y);
  };
  m_nativeImage->onKey = [this](std::uint16_t key, TShiftState shift) {
    return keyDown(key, shift);
  };
  m_nativeImage->onContextMenu = [this](int x, int y) {
    if (m_nativeImage->popupMenu != nullptr) m_nativeImage->popupMenu->Popup(x, y);
  };
  m_nativeImage->onDeviceSize = [this](int width, int height) {
    // One pixel for each device pixel; the picture as it is where they are the same.
    if (Width() <= 0) return;
    const double scale =
        width == Width() && height == Height() ? 1 : static_cast<double>(width) / Width();
    if (scale == m_nativeImage->scale) return;
    m_nativeImage->scale = scale;
    if (m_bitmap) m_nativeImage->Damage(*m_bitmap, {0, 0, Width(), Height()});
  };
}

TImage::~TImage() {
  m_nativeImage->popupMenu = nullptr;
  m_nativeImage->onPointer = nullptr;
  m_nativeImage->onKey = nullptr;
  m_nativeImage->onContextMenu = nullptr;
  m_nativeImage->onDeviceSize = nullptr;
}

void TImage::SetPopupMenu(TPopupMenu* menu) {
  m_nativeImage->popupMenu = menu;
  if (menu != nullptr)
    m_nativeImage->SetAttribute("aria-haspopup", "menu");
  else
    m_nativeImage->RemoveAttribute("aria-haspopup");
}

TCanvas& TImage::Canvas() {
  if (!m_canvas) {
    m_bitmap = std::make_unique<TBitmap>(Width(), Height());
    m_canvas = std::make_unique<TCanvas>(*m_bitmap);
    m_canvas->OnChange = [widget = m_nativeImage, bitmap = m_bitmap.get()](const TRect& changed) {
      widget->Damage(*bitmap, changed);
    };
    m_canvas->TextRasterizer = [](const std::string& text) { return textMask(text, 1); };
    m_canvas->ScaledTextRasterizer = textMask;
    // The new bitmap is shown whole, whatever it holds.
    m_nativeImage->Damage(*m_bitmap, {0, 0, Width(), Height()});
  }
  return *m_canvas;
}
