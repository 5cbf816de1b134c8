// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/TPopupMenu.h"
#include "window/PlotView.h"

class Presentation;
class TEdit;
class TForm1;

// What the user can do with the plot besides looking: drag the tips of a and b, and the plot's
// menu (zoom, arrow labels, the picture and the results out to the clipboard or a file), whose
// shortcuts work anywhere in the window.
//
// A drag writes the grabbed vector's two input edits with one update cycle per pointer move:
// the magnitude edit's text is set quietly (its change event held back), then the angle edit's
// text is replaced, whose change event runs the cycle once for both.
class PlotInteraction {
 public:
  // How far from a drawn tip, in pixels, the button still grabs it.
  static constexpr int kGrabRadius = 6;

  PlotInteraction(TForm1& form, PlotView& view);
  ~PlotInteraction();

  TPopupMenu& Menu() const { return *m_menu; }
  // The plot full screen for a projector ("Presentazione", F11).
  Presentation& GetPresentation() const { return *m_presentation; }

  void SetZoom(PlotView::Zoom zoom);
  void SetLabelArrows(bool on);
  void CopyPicture();
  // Asks for a file name, then saves the picture there.
  void SavePictureAs();
  // Writes the plot's bitmap as a PNG file; throws EWriteError with the reason when it cannot.
  void SavePicture(const std::string& path);
  // The text and an HTML table of the same fields, on the clipboard together.
  void CopyResults();
  // ResultsText as an HTML table, the first line as header cells, every text escaped; the
  // scalar product has `decimalPoint`, the locale's separator whole, in place of its ".".
  std::string ResultsHtml(const std::string& decimalPoint) const;
  // The inputs and every result as the window shows them: a header, one vector a line, then the
  // scalar product; fields separated by tabs, each line ending in a newline.
  std::string ResultsText() const;

  // 0 for a, 1 for b while one is held; -1 otherwise.
  int Dragged() const { return m_dragged; }

  // Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z) outside the edits: a finished drag is undone and redone
  // whole, both its edits in one step. When the vector's texts were changed otherwise since, the
  // history of drags is dropped instead, so that no typing is overwritten. False when nothing
  // was undone or redone.
  bool UndoDrag();
  bool RedoDrag();

 private:
  struct Inputs {
    TEdit* magnitude;
    TEdit* angle;
  };
  Inputs inputsOf(int vector) const;
  // The fields of ResultsText, a row a line.
  std::vector<std::vector<std::string>> resultRows() const;
  // The vector whose tip (x, y) grabs: the nearer of a and b within kGrabRadius, or -1.
  int grabbableAt(int x, int y) const;
  void write(int vector, const std::string& magnitude, const std::string& angle);
  void endDrag();
  bool showing(int vector, const std::array<std::string, 2>& texts) const;
  bool forgetDrags();
  // Runs the update cycle to show a new zoom or labels, unless an input holds a text the cycle
  // would reject: the change then shows at the next cycle, and no error box comes of it.
  void redraw();

  void mouseDown(TMouseButton button, int x, int y);
  void mouseMove(int x, int y);
  void mouseUp(TMouseButton button);
  void keyDown(std::uint16_t& key);

  TForm1& m_form;
  PlotView& m_view;
  std::unique_ptr<TPopupMenu> m_menu;
  std::unique_ptr<Presentation> m_presentation;
  TMenuItem* m_actualSize = nullptr;
  TMenuItem* m_fitVectors = nullptr;
  TMenuItem* m_labelArrows = nullptr;
  int m_dragged = -1;
  std::array<std::string, 2> m_textsBefore;  // the held vector's texts when it was grabbed
  struct Drag {
    int vector;
    std::array<std::string, 2> before;
    std::array<std::string, 2> after;
  };
  std::vector<Drag> m_drags;  // finished drags, oldest first
  std::size_t m_undone = 0;   // m_drags[0, m_undone) are in effect; the rest were undone
};
