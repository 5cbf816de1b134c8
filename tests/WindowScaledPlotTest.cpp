// SPDX-License-Identifier: GPL-3.0-or-later
// The plot drawn at other sizes than its own: the same picture as the update cycle's at 1, and
// larger with lines and type that grow with the scale.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <QtTest/QTest>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics/ScaledDrawing.h"
#include "tests/GoldenPicture.h"
#include "tests/WindowFixture.h"
#include "vector/TVettore.h"
#include "window/PlotFigure.h"
#include "window/PlotInteraction.h"
#include "window/PlotView.h"

namespace {

class ScaledPlotTest : public WindowTest {
 protected:
  TBitmap drawnAt(double scale) const { return form->Anteprima->ScaledPicture(scale); }
  // The figure drawn at the plot's own size by its own painter.
  TBitmap figureAtNaturalSize() const {
    TBitmap target(form->Anteprima->Width(), form->Anteprima->Height());
    form->Plot().Picture().Draw(target, 1.0, form->Anteprima->Canvas());
    return target;
  }
};

// Many inputs, each zoom and each label setting: what the figure draws at 1 is the cycle's
// bitmap, pixel for pixel, also where a cycle stopped early (an empty or unreadable box).
TEST_F(ScaledPlotTest, AtItsOwnSizeTheFigureIsTheCyclesBitmap) {
  std::mt19937 random(23);
  const auto pick = [&random](const std::vector<std::string>& specials, int low, int high) {
    if (std::uniform_int_distribution<int>(0, 19)(random) == 0)
      return specials[std::uniform_int_distribution<std::size_t>(0, specials.size() - 1)(random)];
    return std::to_string(std::uniform_int_distribution<int>(low, high)(random));
  };
  const std::vector<std::string> magnitudes = {"", "x", "0", "100000", "-2147483648", "7"};
  const std::vector<std::string> angles = {"", "1.5", "0", "90", "-720", "2147483647"};
  int compared = 0;
  for (const auto zoom : {PlotView::Zoom::ActualSize, PlotView::Zoom::FitVectors}) {
    for (const bool labels : {false, true}) {
      form->Interaction().SetZoom(zoom);
      form->Interaction().SetLabelArrows(labels);
      for (int i = 0; i < 150; ++i) {
        setInputs(pick(magnitudes, -400, 400), pick(angles, -400, 400), pick(magnitudes, -400, 400),
                  pick(angles, -400, 400));
        ASSERT_EQ(figureAtNaturalSize().Pixels(), plotPixels())
            << form->IntensitaA->Text() << " " << form->AngoloA->Text() << " "
            << form->IntensitaB->Text() << " " << form->AngoloB->Text() << " labels " << labels;
        ++compared;
      }
    }
  }
  // The image's own answer at 1 is its bitmap.
  EXPECT_EQ(drawnAt(1).Pixels(), plotPixels());
  EXPECT_EQ(compared, 600);
}

TVettore vectorOf(int magnitude, int angle) {
  TVettore v;
  v.SetIntensita(magnitude);
  v.SetAngolo(angle);
  return v;
}

std::uint32_t pixelAt(const TBitmap& bitmap, double x, double y) {
  return bitmap.Pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

class ScaledTipTest : public ScaledPlotTest, public testing::WithParamInterface<double> {};

// Each tip lies where its components put it from the centre, times the scale: the pixel there
// has the arrow's colour, and a little beyond the tip along the arrow it has not.
TEST_P(ScaledTipTest, TipsLieWhereTheComponentsPutThemTimesTheScale) {
  const double s = GetParam();
  const TBitmap picture = drawnAt(s);
  ASSERT_EQ(picture.Width(), ScaledSize(489, s));
  ASSERT_EQ(picture.Height(), ScaledSize(313, s));
  const double cx = (244 + 0.5) * s;
  const double cy = (156 + 0.5) * s;
  const struct {
    TVettore v;
    TColor colour;
  } arrows[] = {{vectorOf(120, 20), clGreen},
                {vectorOf(80, 60), clBlue},
                {vectorOf(188, 35), clRed},
                {vectorOf(78, 339), clWhite}};
  for (auto arrow : arrows) {
    const TComponenti c = arrow.v.Componenti();
    const double tipX = cx + c.x * s;
    const double tipY = cy - c.y * s;
    EXPECT_EQ(pixelAt(picture, tipX, tipY), ColorToRGB(arrow.colour)) << arrow.colour;
    const double length = std::hypot(c.x, c.y);
    const double beyond = PlotFigure::ArrowWidth(s) / 2 + PlotFigure::EdgeWidth(s) + 2;
    EXPECT_NE(pixelAt(picture, tipX + c.x / length * beyond, tipY - c.y / length * beyond),
              ColorToRGB(arrow.colour))
        << arrow.colour;
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledTipTest, testing::Values(1.5, 2.0, 2.5, 3.0, 4.25));

int runInRow(const TBitmap& picture, int y, std::uint32_t colour) {
  int run = 0;
  for (int x = 0; x < picture.Width(); ++x) run += picture.Pixel(x, y) == colour ? 1 : 0;
  return run;
}

// The axes are as wide as the scale, the arrows half as much again beyond one pixel: measured
// across the vertical axis near the top, and across a lone arrow at 45 degrees, whose row
// through it is its width times the square root of 2.
TEST_F(ScaledPlotTest, LinesGrowWithTheScale) {
  setInputs("150", "45", "", "");  // a alone
  int axisBefore = 0;
  int arrowBefore = 0;
  for (const double s : {1.0, 1.5, 2.0, 3.0, 4.0}) {
    const TBitmap picture = drawnAt(s);
    const int axis = runInRow(picture, static_cast<int>(10 * s), ColorToRGB(clBlack));
    EXPECT_NEAR(axis, s, 1.0) << s;
    // Halfway along a, 53 pixels above the centre at 1.
    const int arrow = runInRow(picture, static_cast<int>((156.5 - 53) * s), ColorToRGB(clGreen));
    EXPECT_NEAR(arrow, PlotFigure::ArrowWidth(s) * std::sqrt(2.0), 1.5) << s;
    EXPECT_GT(axis + arrow, axisBefore + arrowBefore) << s;
    axisBefore = axis;
    arrowBefore = arrow;
  }
}

// WCAG's relative luminance of an $00BBGGRR colour, and the contrast of two.
double luminance(std::uint32_t bgr) {
  const auto linear = [bgr](int shift) {
    const double c = ((bgr >> shift) & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(0) + 0.7152 * linear(8) + 0.0722 * linear(16);
}
double contrast(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Larger than the plot, the white a-b arrow has a dark edge on both sides that meets 3:1
// against the plot; at the plot's own size there is none.
TEST_F(ScaledPlotTest, TheWhiteArrowHasADarkEdgeOnlyWhenLarger) {
  const std::uint32_t edge = ColorToRGB(PlotFigure::kEdgeColour);
  for (const std::uint32_t plot : {ColorToRGB(clBtnFace), kPictureButtonFace})
    EXPECT_GE(contrast(edge, plot), 3.0);
  EXPECT_LT(contrast(ColorToRGB(clWhite), kPictureButtonFace), 3.0);  // why the edge is there
  EXPECT_EQ(countInPlot(PlotFigure::kEdgeColour), 0u);

  const TComponenti d = vectorOf(78, 339).Componenti();
  const double length = std::hypot(d.x, d.y);
  for (const double s : {1.25, 2.0, 3.0}) {
    const TBitmap picture = drawnAt(s);
    // Across the shaft at its middle, both ways: white at the middle, then the edge.
    const double mx = (244.5 + d.x / 2.0) * s;
    const double my = (156.5 - d.y / 2.0) * s;
    EXPECT_EQ(pixelAt(picture, mx, my), ColorToRGB(clWhite)) << s;
    const double out = PlotFigure::ArrowWidth(s) / 2 + PlotFigure::EdgeWidth(s) / 2;
    for (const int side : {-1, 1}) {
      const double nx = side * d.y / length;  // the normal, in picture coordinates (y down)
      const double ny = side * d.x / length;
      EXPECT_EQ(pixelAt(picture, mx + nx * out, my + ny * out), edge) << s << " " << side;
    }
  }
}

// Reviewed pictures at twice the size and at 2.5 times: the figure drawn again, not enlarged.
TEST_F(ScaledPlotTest, LargerPicturesMatchTheReviewedOnes) {
  form->Interaction().SetLabelArrows(true);
  EXPECT_TRUE(PlotMatchesGolden(drawnAt(2), "default-label-arrows-x2"));
  setInputs("3", "0", "4", "90");
  form->Interaction().SetLabelArrows(false);
  form->Interaction().SetZoom(PlotView::Zoom::FitVectors);
  EXPECT_TRUE(PlotMatchesGolden(drawnAt(2.5), "fit-vectors-3-0-4-90-x2.5"));
}

// On a screen with more device pixels than pixels (the test plot_on_a_dense_screen runs this
// with QT_SCALE_FACTOR=2; elsewhere the ratio is 1), the window shows the plot drawn at the
// screen's ratio, one picture pixel to each device pixel, and after each change.
TEST_F(ScaledPlotTest, TheWindowShowsThePlotDrawnAtTheScreensRatio) {
  const char* factor = std::getenv("QT_SCALE_FACTOR");
  const double expectedRatio = factor != nullptr ? std::atof(factor) : 1.0;
  form->Show();
  QWidget* plot = form->Anteprima->Widget();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(plot->window()));
  ASSERT_EQ(plot->devicePixelRatioF(), expectedRatio);
  for (const char* magnitude : {"120", "40"}) {
    form->IntensitaA->ReplaceText(magnitude);
    const QImage shown = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const TBitmap expected = form->Anteprima->ScaledPicture(expectedRatio);
    ASSERT_EQ(shown.width(), expected.Width());
    ASSERT_EQ(shown.height(), expected.Height());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const std::uint32_t bgr = expected.Pixel(x, y);
        differing += shown.pixel(x, y) == qRgb(static_cast<int>(bgr & 0xFF),
                                               static_cast<int>((bgr >> 8) & 0xFF),
                                               static_cast<int>((bgr >> 16) & 0xFF))
                         ? 0
                         : 1;
      }
    EXPECT_EQ(differing, 0) << magnitude;
  }
}

}  // namespace
