// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "platform/controls/TFullScreenView.h"
#include "window/CycleResults.h"

class TImage;

// The presentation: the plot filling a projector's screen, drawn larger by the largest factor
// that leaves room for the results beside or below it (any real factor: the plot is drawn
// again at that size, not its pixels enlarged), and the results in type three times the
// window's. It follows every update cycle of the window while it is shown; Escape or F11 ends
// it. The window itself stays as it is.
class Presentation {
 public:
  // The results' type: three times the window's 11-pixel font.
  static constexpr int kTextHeight = 33;
  // Between the picture and the text, and around both.
  static constexpr int kGap = 24;

  struct Layout {
    double factor = 0;  // 0: the screen is too small for the picture at 1x and the text
    int pictureLeft = 0;
    int pictureTop = 0;
    int pictureWidth = 0;  // the picture's size times the factor, rounded
    int pictureHeight = 0;
    int textLeft = 0;
    int textTop = 0;
  };
  // The arrangement on a screen of the given size for a picture and a text of the given sizes:
  // the largest factor, at least 1, at which the enlarged picture and the text, side by side or
  // one above the other, fit inside the screen less kGap all round; side by side when that is
  // at least as large. The pair is centred on the screen.
  static Layout Arrange(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight,
                        int textWidth, int textHeight);

  // Shows `plot` (named `plotName` to screen readers) and the texts of `results`, both as they
  // are at each Update, over `owner`.
  Presentation(TControl& owner, const TImage& plot, const std::string& plotName,
               const CycleResults& results);
  ~Presentation();

  void Toggle();
  bool Showing() const;
  // Shows the plot and the results as they are now; nothing while hidden.
  void Update();
  // The results as the presentation shows them (PresentationText).
  std::string ResultsText() const;
  const Layout& CurrentLayout() const { return m_layout; }

 private:
  const TImage& m_plot;
  const CycleResults& m_results;
  std::unique_ptr<TFullScreenView> m_view;
  Layout m_layout;
};
