// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TFullScreenView.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "PageFunctions.h"
#include "WebElement.h"
#include "platform/controls/Registry.h"
#include "platform/controls/TextRules.h"

// The view's state on the program's side; the page holds the overlay itself (Page.js): a
// <div> over the whole viewport (full screen where the browser allows it), a <canvas> of the
// picture enlarged by CSS without smoothing, and the text as plain text.
class FullScreenWidget {
 public:
  int id = 0;
  bool showing = false;
  std::string viewName;
  std::string pictureName;
};

namespace {

Registry<TFullScreenView>& views() {
  static Registry<TFullScreenView> all;
  return all;
}

// The view's lines are a quarter higher than its type (the page sets the text's line-height to
// this), in whole pixels.
int lineHeight(int pixelHeight) {
  return static_cast<int>(std::ceil(pixelHeight * 1.25));
}

}  // namespace

// The page has one screen: the view covers it, whichever control owns the view.
TFullScreenView::TFullScreenView(TControl&) : m_nativeView(std::make_unique<FullScreenWidget>()) {
  m_nativeView->id = views().Add(this);
}

TFullScreenView::~TFullScreenView() {
  if (m_nativeView->showing) zv_view_close(m_nativeView->id);
  views().Remove(m_nativeView->id);
}

int TFullScreenView::ScreenWidth() const {
  return zv_view_width();
}

int TFullScreenView::ScreenHeight() const {
  return zv_view_height();
}

TRect TFullScreenView::TextExtent(const std::string& text, int pixelHeight) const {
  const int width = WidestLine(text, [pixelHeight](const std::string& line) {
    return zv_view_text_width(line.c_str(), pixelHeight);
  });
  return {0, 0, width, static_cast<std::int64_t>(LineCount(text)) * lineHeight(pixelHeight)};
}

void TFullScreenView::Show() {
  if (m_nativeView->showing) return;
  m_nativeView->showing = true;
  zv_view_show(m_nativeView->id, m_nativeView->viewName.c_str());
}

void TFullScreenView::Close() {
  if (!m_nativeView->showing) return;
  m_nativeView->showing = false;
  zv_view_close(m_nativeView->id);  // the page gives the focus back where it was
}

void TFullScreenView::SetAccessibleName(const std::string& viewName,
                                        const std::string& pictureName) {
  m_nativeView->viewName = viewName;
  m_nativeView->pictureName = pictureName;
}

bool TFullScreenView::Showing() const {
  return m_nativeView->showing;
}

double TFullScreenView::PixelRatio() const {
  return zv_view_pixel_ratio();
}

void TFullScreenView::SetPicture(const TBitmap& bitmap, int left, int top, int width, int height) {
  zv_view_picture(m_nativeView->id, bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), left, top,
                  width, height, m_nativeView->pictureName.c_str());
}

void TFullScreenView::SetText(const std::string& text, int pixelHeight, int left, int top) {
  zv_view_text(m_nativeView->id, text.c_str(), pixelHeight, lineHeight(pixelHeight), left, top);
}

// Escape, F11 or the browser leaving full screen closed the view on the page.
extern "C" EMSCRIPTEN_KEEPALIVE void zv_on_view_closed(int id) {
  if (TFullScreenView* view = views().Find(id)) view->Close();
  WebElement::Flush();
}
