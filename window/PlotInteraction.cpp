// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/PlotInteraction.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>

#include "platform/controls/PictureFile.h"
#include "platform/controls/TClipboard.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TForm.h"
#include "platform/controls/TSaveDialog.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "window/Presentation.h"
#include "window/Texts.h"

// Connects the plot's mouse and keyboard events, its menu and the window's shortcuts to the view
// and the input edits. A drag runs from mouseDown through mouseMove to mouseUp, or to Escape in
// keyDown, and m_dragged tells which vector is held. Results are not computed here: a drag, its
// cancelling, undo and redo write texts through write, while zoom and label changes ask for a
// recalculation through redraw. Finished drags go into m_drags, where m_undone separates those in
// effect from those undone.
PlotInteraction::PlotInteraction(const Window& window, PlotView& view, Presentation& presentation)
    : m_window(window),
      m_view(view),
      m_presentation(presentation),
      m_menu(std::make_unique<TPopupMenu>(window.plot)) {
  using Zoom = PlotView::Zoom;
  m_actualSize = &m_menu->AddRadio(1, Texts::kActualSize, "Ctrl+0",
                                   [this](TControl*) { SetZoom(Zoom::ActualSize); });
  m_fitVectors = &m_menu->AddRadio(1, Texts::kFitVectors, "Ctrl+F",
                                   [this](TControl*) { SetZoom(Zoom::FitVectors); });
  m_labelArrows = &m_menu->AddCheck(Texts::kLabelArrows, "Ctrl+L", [this](TControl*) {
    SetLabelArrows(m_labelArrows->Checked());
  });
  m_menu->AddSeparator();
  m_menu->Add(Texts::kCopyPicture, "Ctrl+Shift+C", [this](TControl*) { CopyPicture(); });
  m_menu->Add(Texts::kSavePictureAs, "Ctrl+S", [this](TControl*) { SavePictureAs(); });
  m_menu->Add(Texts::kCopyResults, "Ctrl+Shift+R", [this](TControl*) { CopyResults(); });
  m_menu->AddSeparator();
  m_menu->Add(Texts::kPresentation, "F11", [this](TControl*) { m_presentation.Toggle(); });
  // Only the menu mark is set here; going through SetZoom could also run an update cycle during
  // construction.
  m_actualSize->SetChecked(true);

  // Undo and redo of whole drags. An edit with the focus keeps these keys for its own typing.
  TForm& form = window.form;
  form.AddShortcut("Ctrl+Z", [this](TControl*) { UndoDrag(); });
  form.AddShortcut("Ctrl+Y", [this](TControl*) { RedoDrag(); });
  form.AddShortcut("Ctrl+Shift+Z", [this](TControl*) { RedoDrag(); });

  TImage& plot = window.plot;
  plot.SetPopupMenu(m_menu.get());
  plot.OnMouseDown = [this](TControl*, TMouseButton button, TShiftState, int x, int y) {
    mouseDown(button, x, y);
  };
  plot.OnMouseMove = [this](TControl*, TShiftState, int x, int y) { mouseMove(x, y); };
  plot.OnMouseUp = [this](TControl*, TMouseButton button, TShiftState, int, int) {
    mouseUp(button);
  };
  plot.OnKeyDown = [this](TControl*, std::uint16_t& key, TShiftState) { keyDown(key); };
}

PlotInteraction::~PlotInteraction() {
  TImage& plot = m_window.plot;
  // The plot belongs to the window and m_menu to this object, so the plot must let go of the menu
  // and of handlers that capture this before they are gone.
  plot.SetPopupMenu(nullptr);
  plot.OnMouseDown = nullptr;
  plot.OnMouseMove = nullptr;
  plot.OnMouseUp = nullptr;
  plot.OnKeyDown = nullptr;
}

void PlotInteraction::SetZoom(PlotView::Zoom zoom) {
  (zoom == PlotView::Zoom::FitVectors ? m_fitVectors : m_actualSize)->SetChecked(true);
  m_view.SetZoom(zoom);
  redraw();
}

void PlotInteraction::SetLabelArrows(bool on) {
  m_labelArrows->SetChecked(on);
  m_view.SetLabelArrows(on);
  redraw();
}

void PlotInteraction::redraw() {
  for (TEdit* edit : m_window.inputs) {
    std::int32_t value = 0;
    // An empty text does not hold the cycle back; only a text that is not empty and fails the
    // conversion does.
    if (!edit->Text().empty() && !TryStrToInt(edit->Text(), value)) return;
  }
  m_window.recalculate();
}

void PlotInteraction::CopyPicture() {
  Clipboard().Assign(*m_window.plot.Bitmap());
  m_window.form.Announce(Texts::kPictureCopied);
}

void PlotInteraction::SavePictureAs() {
  TSaveDialog dialog;
  dialog.Title = Texts::kSaveDialogTitle;
  dialog.FileName = Texts::kSaveDialogFileName;
  dialog.Filter = Texts::kSaveDialogFilter;
  dialog.DefaultExt = "png";
  dialog.LookInLabel = Texts::kSaveDialogLookIn;
  dialog.FileNameLabel = Texts::kSaveDialogFileNameLabel;
  dialog.FileTypeLabel = Texts::kSaveDialogFileType;
  dialog.SaveLabel = Texts::kSaveDialogSave;
  dialog.CancelLabel = Texts::kSaveDialogCancel;
  if (dialog.Execute(m_window.plot)) SavePicture(dialog.FileName);
}

void PlotInteraction::SavePicture(const std::string& path) {
  try {
    SaveBitmapAsPng(*m_window.plot.Bitmap(), path);
  } catch (const EWriteError& e) {
    // The new exception carries both the path and the original reason. It leaves the method, so
    // the success announcement below is not reached.
    throw EWriteError(Texts::CannotSavePicture(path, e.Message()));
  }
  m_window.form.Announce(Texts::PictureSaved(path));
}

void PlotInteraction::CopyResults() {
  Clipboard().SetAsTextAndHtml(
      CopiedText(m_window.results, m_window.names),
      CopiedHtml(m_window.results, m_window.names, std::localeconv()->decimal_point));
  m_window.form.Announce(Texts::kResultsCopied);
}

PlotInteraction::Inputs PlotInteraction::inputsOf(int vector) const {
  const std::size_t first = vector == 0 ? 0 : 2;
  return {m_window.inputs[first], m_window.inputs[first + 1]};
}

int PlotInteraction::grabbableAt(int x, int y) const {
  if (!m_view.DrewAllArrows()) return -1;
  int nearest = -1;
  // Starting at the squared radius, 36, makes it the limit and avoids square roots. A tip exactly
  // 6 pixels away still counts, because equality is accepted while nothing has been found. On a
  // tie between the two tips the first, a, stays chosen.
  std::int64_t nearestDistance = std::int64_t{kGrabRadius} * kGrabRadius;
  for (int vector = 0; vector < 2; ++vector) {
    const PlotView::Point tip = m_view.Tips()[static_cast<std::size_t>(vector)];
    // Drawn tips of huge vectors lie far outside; clamping keeps the squares within 64 bits.
    const std::int64_t dx = std::clamp<std::int64_t>(tip.x - x, -65536, 65536);
    const std::int64_t dy = std::clamp<std::int64_t>(tip.y - y, -65536, 65536);
    const std::int64_t distance = dx * dx + dy * dy;
    if (distance < nearestDistance || (nearest < 0 && distance == nearestDistance)) {
      nearest = vector;
      nearestDistance = distance;
    }
  }
  return nearest;
}

// The magnitude has to be in place before the angle is replaced. In the other order the cycle
// started by the angle would still read the old magnitude.
void PlotInteraction::write(int vector, const std::string& magnitude, const std::string& angle) {
  const Inputs inputs = inputsOf(vector);
  inputs.magnitude->SetTextQuietly(magnitude);
  inputs.angle->ReplaceText(angle);  // its change event runs the one cycle
}

void PlotInteraction::mouseDown(TMouseButton button, int x, int y) {
  if (button != TMouseButton::mbLeft || m_dragged >= 0) return;
  const int vector = grabbableAt(x, y);
  if (vector < 0) return;
  m_dragged = vector;
  const Inputs inputs = inputsOf(vector);
  // Taken before the drag writes anything: mouseUp compares these texts with the final ones and
  // stores them for undo, and Escape puts them back.
  m_textsBefore = {inputs.magnitude->Text(), inputs.angle->Text()};
  // With the scale held, a pixel stands for the same number of units throughout the drag, so the
  // tip can follow the pointer.
  m_view.HoldScale(true);
  m_window.plot.SetMouseCapture(true);
  m_window.plot.SetCursor(TCursor::crGrabbing);
}

void PlotInteraction::mouseMove(int x, int y) {
  if (m_dragged < 0) {
    m_window.plot.SetCursor(grabbableAt(x, y) >= 0 ? TCursor::crGrab : TCursor::crDefault);
    return;
  }
  // The pointer's offset from the centre, y upwards as the plot draws, in units of the scale.
  const PlotView::Point centre = m_view.Centre();
  const auto dx = static_cast<Extended>(x - centre.x);
  const auto dy = static_cast<Extended>(centre.y - y);
  // At a scale of 2 pixels per unit, a pointer 30 right of and 40 above the centre is 50 pixels
  // away, which gives magnitude 25 and angle 53.
  const Extended units = m_view.Scale().ToUnits(Sqrt(dx * dx + dy * dy));
  // The cap keeps the written number within the 32-bit range that the inputs are converted to.
  const Extended magnitude = std::min<Extended>(Round(units), INT32_MAX);
  const std::int64_t degrees = Trunc(Round(ArcTan2(dy, dx) * RadToDegFactor));
  // Angles below the horizontal come out negative; this brings them into 0 to 359, so -90 becomes
  // 270 while 180 stays as it is.
  write(m_dragged, IntToStr(Trunc(magnitude)), IntToStr((degrees % 360 + 360) % 360));
}

void PlotInteraction::mouseUp(TMouseButton button) {
  if (button != TMouseButton::mbLeft || m_dragged < 0) return;
  // Copied first because endDrag resets m_dragged to -1.
  const int vector = m_dragged;
  endDrag();
  const Inputs inputs = inputsOf(vector);
  const Drag drag{vector, m_textsBefore, {inputs.magnitude->Text(), inputs.angle->Text()}};
  // A click that leaves both texts as they were adds no undo step and keeps the drags that can
  // still be redone.
  if (drag.before != drag.after) {
    // A new drag discards the undone ones: with three drags of which two are undone, the list is
    // cut to one, the new drag becomes the second, and m_undone is 2.
    m_drags.resize(m_undone);
    m_drags.push_back(drag);
    m_undone = m_drags.size();
  }
  // At "Fit Vectors" the scale was held during the drag; fit it to the new vector now.
  if (m_view.GetZoom() == PlotView::Zoom::FitVectors) redraw();
}

void PlotInteraction::keyDown(std::uint16_t& key) {
  if (key != VK_ESCAPE || m_dragged < 0) return;
  key = 0;
  const int vector = m_dragged;
  // Ending the drag first releases the scale, so the cycle that write starts is free to fit it
  // again. A cancelled drag does not enter the history.
  endDrag();
  write(vector, m_textsBefore[0], m_textsBefore[1]);
}

bool PlotInteraction::UndoDrag() {
  if (m_dragged >= 0 || m_undone == 0) return false;
  const Drag& drag = m_drags[m_undone - 1];
  // The edits must still show exactly what the drag left, compared as text, so "05" in place of
  // "5" already counts as a change.
  if (!showing(drag.vector, drag.after)) return forgetDrags();
  // The drag stays in the list behind the new boundary, where RedoDrag finds it.
  --m_undone;
  write(drag.vector, drag.before[0], drag.before[1]);
  return true;
}

bool PlotInteraction::RedoDrag() {
  if (m_dragged >= 0 || m_undone == m_drags.size()) return false;
  // The entry at m_undone is the earliest undone drag, the next to redo; the edits must show its
  // texts from before the drag.
  const Drag& drag = m_drags[m_undone];
  if (!showing(drag.vector, drag.before)) return forgetDrags();
  ++m_undone;
  write(drag.vector, drag.after[0], drag.after[1]);
  return true;
}

bool PlotInteraction::showing(int vector, const std::array<std::string, 2>& texts) const {
  const Inputs inputs = inputsOf(vector);
  return inputs.magnitude->Text() == texts[0] && inputs.angle->Text() == texts[1];
}

bool PlotInteraction::forgetDrags() {
  m_drags.clear();
  m_undone = 0;
  // The fixed false lets UndoDrag and RedoDrag return this call directly as "nothing done".
  return false;
}

// Shared by release and Escape; it leaves the texts and the history to the caller.
void PlotInteraction::endDrag() {
  m_dragged = -1;
  m_view.HoldScale(false);
  m_window.plot.SetMouseCapture(false);
  m_window.plot.SetCursor(TCursor::crDefault);
}
