// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/controls/TImage.h"
#include "vector/TVettore.h"
#include "window/PlotFigure.h"
#include "window/PlotScale.h"

// How the plot draws the arrows beyond what the update cycle itself decides: the zoom, the
// labels beside the tips, and which tips the last cycle drew (for grabbing them). At "Actual
// Size" with labels off it changes nothing: every arrow is drawn at once, exactly where its
// components put it.
//
// At "Fit Vectors" the scale depends on all the arrows of a cycle, which are known only at its
// end: the window's drawing routine hands each arrow over (Defer) instead of drawing it, and
// when the cycle ends, however it ends, they are drawn in the same order at the largest scale
// that fits them all. Since the cycle clears the plot and draws the axes before any arrow, the
// picture is the same as if they had been drawn at once.
class PlotView {
 public:
  enum class Zoom { ActualSize, FitVectors };
  struct Point {
    std::int64_t x;
    std::int64_t y;
  };
  // Offset of a tip from the plot's centre, y upwards.
  struct Offset {
    std::int64_t x;
    std::int64_t y;
  };

  // `drawArrow` draws one arrow on the plot as the update cycle does.
  // It also paints the plot at other sizes than its own (TImage::ScaledPicture), from Picture().
  PlotView(TImage& plot, std::function<void(TVettore& v, TColor colour)> drawArrow);
  ~PlotView();
  PlotView(const PlotView&) = delete;
  PlotView& operator=(const PlotView&) = delete;

  Zoom GetZoom() const { return m_zoom; }
  // Takes effect at the next cycle. "Fit Vectors" then takes the largest scale at which every
  // tip fits, and from there on changes it only as RefitScale says.
  void SetZoom(Zoom zoom);
  bool LabelArrows() const { return m_labelArrows; }
  void SetLabelArrows(bool on) { m_labelArrows = on; }
  // The scale of the last cycle's drawing (1 at "Actual Size").
  PlotScale Scale() const { return m_scale; }
  // Keeps the current scale at "Fit Vectors" until released (while an arrow is dragged, so that
  // the arrow stays under the pointer).
  void HoldScale(bool hold) { m_holdScale = hold; }

  // One update cycle: BeginCycle before its first drawing, EndCycle once it has drawn what it
  // could, also when it stops at an error (the caller ends it before passing the error on, never
  // from a destructor while the error unwinds). EndCycle draws what was kept for the end and
  // runs OnCycleEnd.
  void BeginCycle();
  void EndCycle();
  // Update cycles run so far.
  int Cycles() const { return m_cycles; }
  // Runs after every cycle, once the plot is complete.
  std::function<void()> OnCycleEnd;

  // For the drawing routine. Defer: true when the arrow is kept to be drawn at the cycle's end
  // (nothing is to be drawn now). Tip: the tip's offset at the current scale, `c` itself at 1.
  // Drawn: the tip where the arrow was drawn.
  bool Defer(const TVettore& v, const TImage& image, TColor colour);
  Offset Tip(const TVettore& v, const TImage& image, TComponenti c) const;
  void Drawn(const TImage& image, std::int64_t tipX, std::int64_t tipY);

  // The tips the last cycle drew on the plot, in drawing order: a, b, a+b, a-b.
  const std::vector<Point>& Tips() const { return m_tips; }
  bool DrewAllArrows() const { return m_tips.size() == 4; }
  // The plot's centre, where every arrow starts.
  Point Centre() const;

  // What is on the plot, as it was drawn: the cycle adds the surface, the axes and the arrows,
  // and this view the texts over them.
  PlotFigure& Picture() { return m_picture; }
  const PlotFigure& Picture() const { return m_picture; }

 private:
  struct Deferred {
    TVettore vector;
    TColor colour;
  };
  void drawLabels();
  void drawNote();

  TImage& m_plot;
  std::function<void(TVettore&, TColor)> m_drawArrow;
  Zoom m_zoom = Zoom::ActualSize;
  bool m_labelArrows = false;
  bool m_holdScale = false;
  PlotScale m_scale;
  bool m_fitted = false;  // "Fit Vectors" has chosen a scale since it was last set
  bool m_inCycle = false;
  bool m_drawingDeferred = false;
  int m_cycles = 0;
  std::vector<Deferred> m_deferred;
  std::vector<Point> m_tips;
  PlotFigure m_picture;
};
