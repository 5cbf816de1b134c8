// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/controls/TForm.h"
#include "platform/controls/TTimer.h"
#include "vector/TVettore.h"
#include "window/CycleResults.h"
#include "window/ResultTexts.h"
#include "window/TForm1Controls.h"

class ChangeSummary;
class InputEdits;
class PlotInteraction;
class PlotView;
class Presentation;

// The main window: two vectors in polar form, their sum, difference and scalar product, and a
// plot of all four as arrows. Built from its stored layout; every change of an input runs one
// update cycle. Its controls (GroupA, IntensitaA, ..., Label17) are the fields of TForm1Controls,
// generated from the layout file Zarvento.layout at build time.
class TForm1 : public TForm, public TForm1Controls {
 public:
  TForm1();
  ~TForm1() override;

  // The four input edits in the order they are typed: a's magnitude and angle, then b's.
  std::array<TEdit*, 4> Inputs() const { return {IntensitaA, AngoloA, IntensitaB, AngoloB}; }

  // The vectors a, b, the last sum and the last difference; created by FormCreate.
  std::unique_ptr<TVettore> VettoreA;
  std::unique_ptr<TVettore> VettoreB;
  std::unique_ptr<TVettore> VettoreS;
  std::unique_ptr<TVettore> VettoreD;

  // a + b (VectorSum): writes the components of a and b (Label9..Label12), the sum's
  // components (Label13, Label14), magnitude and angle (IntensitaS, AngoloS); returns the new
  // vector.
  std::unique_ptr<TVettore> SommaVettoriale(const TVettore& a, const TVettore& b);
  // a - b: as the sum, into Label9..Label12, Label15, Label16, IntensitaD and AngoloD.
  std::unique_ptr<TVettore> DifferenzaVettoriale(const TVettore& a, const TVettore& b);
  // |a| |b| cos(angle between) (ScalarProduct), written to Label17 in fixed notation and
  // returned.
  double ProdottoScalare(const TVettore& a, const TVettore& b);
  // k times v (ConstantProduct): the magnitude scaled and truncated, the angle kept. Writes
  // nothing.
  std::unique_ptr<TVettore> ProdottoConst(const TVettore& v, double k);
  // The cross product: declared for completeness, computes and shows nothing.
  void ProdottoVettoriale();

  void FormCreate(TControl* Sender);
  void FormResize(TControl* Sender);
  // The update cycle: reads the four inputs, recomputes every result and redraws the plot.
  void Change(TControl* Sender);
  // What the last update cycle gave: where it stopped and the results the window shows (the
  // labels and result edits are written from it by the operations above).
  const CycleResults& Results() const { return m_results; }
  // Draws v as an arrow from the centre of `image`: the shaft, then two 10-pixel barbs at 30
  // degrees either side of the backward direction of the stored angle.
  void Disegna(TVettore& v, TImage& image, TColor colour);

  // Exploring by hand: the plot's zoom and labels, dragging the arrows and the plot's menu,
  // stepping the inputs and the marks on unreadable ones.
  PlotView& Plot() const { return *m_plotView; }
  PlotInteraction& Interaction() const { return *m_plotInteraction; }
  // The plot full screen for a projector ("Presentazione", F11).
  Presentation& GetPresentation() const { return *m_presentation; }

  // Spoken once the inputs have rested this long after a change.
  static constexpr int kTypingPauseMs = 500;
  // What the changes since the last call did, as a screen reader is told when typing pauses:
  // the results that differ from those last told ("a+b: 218, 33 gradi; prodotto scalare
  // 9253,82"), or where the calculation stopped, or after a stop all the results again; empty
  // when there is nothing new to tell.
  std::string TakeChangeSummary();

 private:
  // Creates the controls and sets their properties and events as the stored layout says;
  // generated with TForm1Controls.
  void LoadStoredLayout();

  // The update cycle's work between the plot's BeginCycle and EndCycle.
  void runCycle();
  void nameInputsForAccessibility();
  // The plot and the swatches for screen readers: the plot is named, described after every
  // cycle and focused by its shortcut; each swatch is named by its vector and colour.
  void preparePlotForAccessibility();
  void createExplorationTools();

  CycleResults m_results;
  WindowNames m_names;  // from the stored layout, once it is loaded
  std::unique_ptr<ChangeSummary> m_changeSummary;
  std::unique_ptr<PlotView> m_plotView;
  std::unique_ptr<InputEdits> m_inputEdits;
  std::unique_ptr<Presentation> m_presentation;
  std::unique_ptr<PlotInteraction> m_plotInteraction;
  std::unique_ptr<TTimer> m_typingPause;
};
