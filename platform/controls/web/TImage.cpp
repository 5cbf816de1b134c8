// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TImage.h"

#include <cstdlib>

#include "PageFunctions.h"
#include "WebElement.h"
#include "platform/controls/TPopupMenu.h"

// A <canvas> of the control's size showing the bitmap pixel for pixel. Drawing marks the
// changed part; the page gets it once the event that drew has been handled.
class ImageWidget : public WebElement {
 public:
  explicit ImageWidget(WebElement* parent) : WebElement("canvas", parent) {}
  TPopupMenu* popupMenu = nullptr;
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
    : TControl(parent, new ImageWidget(parent->Widget())),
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
}

TImage::~TImage() {
  m_nativeImage->popupMenu = nullptr;
  m_nativeImage->onPointer = nullptr;
  m_nativeImage->onKey = nullptr;
  m_nativeImage->onContextMenu = nullptr;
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
