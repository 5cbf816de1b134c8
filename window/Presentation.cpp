// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Presentation.h"

#include <algorithm>

#include "platform/controls/TImage.h"
#include "window/ResultTexts.h"
#include "window/Texts.h"

Presentation::Layout Presentation::Arrange(int screenWidth, int screenHeight, int pictureWidth,
                                           int pictureHeight, int textWidth, int textHeight) {
  const int width = screenWidth - 2 * kGap;
  const int height = screenHeight - 2 * kGap;
  if (pictureWidth <= 0 || pictureHeight <= 0) return {};
  for (int factor = std::max(1, std::min(width / pictureWidth, height / pictureHeight));
       factor >= 1; --factor) {
    const int w = pictureWidth * factor;
    const int h = pictureHeight * factor;
    const bool beside = w + kGap + textWidth <= width && std::max(h, textHeight) <= height;
    const bool below = h + kGap + textHeight <= height && std::max(w, textWidth) <= width;
    if (!beside && !below) continue;
    Layout layout;
    layout.factor = factor;
    if (beside) {
      const int left = (screenWidth - (w + kGap + textWidth)) / 2;
      layout.pictureLeft = left;
      layout.pictureTop = (screenHeight - h) / 2;
      layout.textLeft = left + w + kGap;
      layout.textTop = (screenHeight - textHeight) / 2;
    } else {
      const int top = (screenHeight - (h + kGap + textHeight)) / 2;
      layout.pictureLeft = (screenWidth - w) / 2;
      layout.pictureTop = top;
      layout.textLeft = (screenWidth - textWidth) / 2;
      layout.textTop = top + h + kGap;
    }
    return layout;
  }
  return {};
}

Presentation::Presentation(TControl& owner, const TImage& plot, const std::string& plotName,
                           const CycleResults& results)
    : m_plot(plot), m_results(results), m_view(std::make_unique<TFullScreenView>(owner)) {
  m_view->SetAccessibleName(Texts::kPresentation, plotName);
}

Presentation::~Presentation() = default;

void Presentation::Toggle() {
  if (m_view->Showing()) {
    m_view->Close();
    return;
  }
  m_view->Show();
  Update();
}

bool Presentation::Showing() const {
  return m_view->Showing();
}

std::string Presentation::ResultsText() const {
  return PresentationText(m_results);
}

void Presentation::Update() {
  const TBitmap* picture = m_plot.Bitmap();
  if (!m_view->Showing() || picture == nullptr) return;
  const std::string text = ResultsText();
  const TRect extent = m_view->TextExtent(text, kTextHeight);
  m_layout =
      Arrange(m_view->ScreenWidth(), m_view->ScreenHeight(), picture->Width(), picture->Height(),
              static_cast<int>(extent.Right), static_cast<int>(extent.Bottom));
  m_view->SetPicture(*picture, std::max(1, m_layout.factor), m_layout.pictureLeft,
                     m_layout.pictureTop);
  m_view->SetText(text, kTextHeight, m_layout.textLeft, m_layout.textTop);
}
