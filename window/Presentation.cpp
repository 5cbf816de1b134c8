// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Presentation.h"

#include <algorithm>

#include "platform/controls/TImage.h"
#include "platform/graphics/ScaledDrawing.h"
#include "window/ResultTexts.h"
#include "window/Texts.h"

Presentation::Layout Presentation::Arrange(int screenWidth, int screenHeight, int pictureWidth,
                                           int pictureHeight, int textWidth, int textHeight) {
  const int width = screenWidth - 2 * kGap;
  const int height = screenHeight - 2 * kGap;
  if (pictureWidth <= 0 || pictureHeight <= 0) return {};
  // Each way, the factor is the smaller of the two ratios of the room left for the picture (a
  // whole number of pixels) to its size, so the picture times it, rounded, never exceeds the
  // room. A way whose text alone does not fit has no factor.
  const auto ratio = [](int room, int size) { return static_cast<double>(room) / size; };
  const double beside =
      textHeight <= height
          ? std::min(ratio(width - kGap - textWidth, pictureWidth), ratio(height, pictureHeight))
          : 0;
  const double below =
      textWidth <= width
          ? std::min(ratio(width, pictureWidth), ratio(height - kGap - textHeight, pictureHeight))
          : 0;
  if (std::max(beside, below) < 1) return {};
  // The factor is then taken as a whole number of pixels over the picture's width, so that the
  // picture's width times it is that number exactly, wherever it is computed again (the page's
  // checks); the height moves by less than a pixel and stays within the room.
  const int w = ScaledSize(pictureWidth, std::max(beside, below));
  const double factor = static_cast<double>(w) / pictureWidth;
  const int h = ScaledSize(pictureHeight, factor);
  Layout layout;
  layout.factor = factor;
  layout.pictureWidth = w;
  layout.pictureHeight = h;
  if (beside >= below) {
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

// On a screen too small for the arrangement, the picture is shown at its own size where
// Arrange left it. On a screen with more device pixels than pixels, the picture is drawn with
// one of its pixels to each device pixel.
void Presentation::Update() {
  const TBitmap* picture = m_plot.Bitmap();
  if (!m_view->Showing() || picture == nullptr) return;
  const std::string text = ResultsText();
  const TRect extent = m_view->TextExtent(text, kTextHeight);
  m_layout =
      Arrange(m_view->ScreenWidth(), m_view->ScreenHeight(), picture->Width(), picture->Height(),
              static_cast<int>(extent.Right), static_cast<int>(extent.Bottom));
  const double factor = std::max(1.0, m_layout.factor);
  const int width = std::max(picture->Width(), m_layout.pictureWidth);
  const int height = std::max(picture->Height(), m_layout.pictureHeight);
  m_view->SetPicture(m_plot.ScaledPicture(factor * m_view->PixelRatio()), m_layout.pictureLeft,
                     m_layout.pictureTop, width, height);
  m_view->SetText(text, kTextHeight, m_layout.textLeft, m_layout.textTop);
}
