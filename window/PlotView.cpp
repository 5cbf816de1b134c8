// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/PlotView.h"

#include <algorithm>
#include <string>

// Collects the arrows of an update cycle and decides at what scale the plot shows them. Between
// BeginCycle and EndCycle the drawing routine offers each arrow to Defer; one that is refused goes
// on through Tip, which scales it, and Drawn, which notes where its tip fell. EndCycle picks the
// scale for the kept arrows and sends them through the same routine again, then writes the labels
// and the note from the noted tips. The texts also go into m_picture, from which the plot is
// painted at other sizes.
PlotView::PlotView(TImage& plot, std::function<void(TVettore&, TColor)> drawArrow)
    : m_plot(plot), m_drawArrow(std::move(drawArrow)) {
  m_plot.SetScaledPainter(
      [this](TBitmap& target, double scale) { m_picture.Draw(target, scale, m_plot.Canvas()); });
}

// The painter set in the constructor captures this view, so it is taken off before the view goes;
// the image must therefore outlive the view.
PlotView::~PlotView() {
  m_plot.SetScaledPainter(nullptr);
}

// Clearing m_fitted makes the next fit start afresh with FitScale, even when "Fit Vectors" was
// already set.
void PlotView::SetZoom(Zoom zoom) {
  m_zoom = zoom;
  m_fitted = false;
  if (zoom == Zoom::ActualSize) m_scale = PlotScale{};
}

void PlotView::BeginCycle() {
  ++m_cycles;
  m_inCycle = true;
  m_drawingDeferred = false;
  m_tips.clear();
  m_deferred.clear();
}

PlotView::Point PlotView::Centre() const {
  return {m_plot.Width() / 2, m_plot.Height() / 2};
}

// A refusal means the caller draws at once at m_scale. With the scale held there is nothing to
// wait for, so arrows are not kept.
bool PlotView::Defer(const TVettore& v, const TImage& image, TColor colour) {
  if (&image != &m_plot || !m_inCycle || m_drawingDeferred || m_zoom != Zoom::FitVectors ||
      m_holdScale)
    return false;
  // The vector is kept by value, so the caller may change or replace its own before the cycle
  // ends.
  m_deferred.push_back({v, colour});
  return true;
}

PlotView::Offset PlotView::Tip(const TVettore& v, const TImage& image, TComponenti c) const {
  if (&image != &m_plot || m_scale.IsActualSize()) return {c.x, c.y};
  // The components before truncation, then scaled; at most 2^31 x 100 pixels, well inside what
  // the canvas accepts.
  const auto [x, y] = v.UntruncatedComponents();
  // Scaling comes before truncation to keep the fraction: at ×10 a component of 1.5 lies 15 pixels
  // out, not 10.
  return {Trunc(m_scale.ToPixels(x)), Trunc(m_scale.ToPixels(y))};
}

void PlotView::Drawn(const TImage& image, std::int64_t tipX, std::int64_t tipY) {
  if (&image == &m_plot && m_inCycle) m_tips.push_back({tipX, tipY});
}

void PlotView::EndCycle() {
  if (!m_deferred.empty()) {
    if (!m_holdScale) {
      std::vector<std::pair<Extended, Extended>> vectors;
      for (const Deferred& arrow : m_deferred)
        vectors.push_back(arrow.vector.UntruncatedComponents());
      const Point centre = Centre();
      const TRect area = FitArea(m_plot.Width(), m_plot.Height());
      // The first fit takes the largest scale; later ones keep it within the rule's margins.
      m_scale = m_fitted ? RefitScale(vectors, {centre.x, centre.y}, area, m_scale)
                         : FitScale(vectors, {centre.x, centre.y}, area);
      m_fitted = true;
    }
    // Makes Defer refuse the arrows now being drawn. Otherwise they would be appended to
    // m_deferred while the loop walks it, and none would reach the canvas.
    m_drawingDeferred = true;
    for (Deferred& arrow : m_deferred) m_drawArrow(arrow.vector, arrow.colour);
    m_drawingDeferred = false;
    m_deferred.clear();
  }
  if (!m_tips.empty()) {
    if (m_labelArrows) drawLabels();
    if (m_zoom == Zoom::FitVectors) drawNote();
  }
  // Cleared before the callback, so that a drawing made there adds no tip to this cycle.
  m_inCycle = false;
  if (OnCycleEnd) OnCycleEnd();
}

// Each label sits beyond its tip, centred 12 pixels further along the arrow, and is kept
// inside the plot.
void PlotView::drawLabels() {
  static const char* const names[] = {"a", "b", "a+b", "a\u2212b"};
  TCanvas& canvas = m_plot.Canvas();
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Font.Color = clBlack;
  const Point centre = Centre();
  // Names go by drawing order, so a cycle that stopped after its first arrow labels only "a".
  for (std::size_t i = 0; i < m_tips.size() && i < 4; ++i) {
    const Point tip = m_tips[i];
    const TRect extent = canvas.TextExtent(names[i]);
    const Extended dx = static_cast<Extended>(tip.x - centre.x);
    const Extended dy = static_cast<Extended>(tip.y - centre.y);
    const Extended length = Sqrt(dx * dx + dy * dy);
    // Distance from the tip to the label's centre: for a text 20 by 14 pixels, 12 + 10 = 22.
    const Extended along = 12 + static_cast<Extended>(std::max(extent.Right, extent.Bottom)) / 2;
    // An arrow of no length has no direction to follow and would divide by zero; its label goes
    // straight above the tip.
    const Extended mx = length > 0 ? tip.x + dx / length * along : static_cast<Extended>(tip.x);
    const Extended my = length > 0 ? tip.y + dy / length * along : tip.y - along;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow,
    // when the text is wider than the plot.
    const std::int64_t left = std::clamp<std::int64_t>(
        Trunc(mx) - extent.Right / 2, 0, std::max<std::int64_t>(0, m_plot.Width() - extent.Right));
    const std::int64_t top =
        std::clamp<std::int64_t>(Trunc(my) - extent.Bottom / 2, 0,
                                 std::max<std::int64_t>(0, m_plot.Height() - extent.Bottom));
    canvas.TextOut(left, top, names[i]);
    m_picture.AddText({left, top, extent.Right, extent.Bottom, names[i], canvas.Font.Color});
  }
  canvas.Brush.Style = TBrushStyle::bsSolid;
}

// The scale in the plot's bottom-right corner, clear of the axes and the labels over the plot.
void PlotView::drawNote() {
  TCanvas& canvas = m_plot.Canvas();
  const std::string note = m_scale.Note();
  const TRect extent = canvas.TextExtent(note);
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Font.Color = clBlack;
  const std::int64_t left = m_plot.Width() - extent.Right - 4;
  const std::int64_t top = m_plot.Height() - extent.Bottom - 3;
  canvas.TextOut(left, top, note);
  m_picture.AddText({left, top, extent.Right, extent.Bottom, note, canvas.Font.Color});
  canvas.Brush.Style = TBrushStyle::bsSolid;
}
