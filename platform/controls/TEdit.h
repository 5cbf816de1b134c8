// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/controls/TControl.h"
#include "platform/graphics/TColor.h"

// A single-line text box. OnChange runs whenever its text changes, by typing or by SetText.
class TEdit : public TControl {
 public:
  // The most text an edit holds, in UTF-16 code units; a longer text, typed, pasted or set by
  // the program, is cut to that, to whole characters.
  static constexpr int kCapacity = 32767;
  // Whether the whole text fits an edit.
  static bool Fits(const std::string& text);
  // Whether an edit with the focus uses the keys (e.g. "Ctrl+Z") for its own editing, so that a
  // form's shortcut on them waits until the focus is elsewhere.
  static bool KeepsKeys(const std::string& keys);

  explicit TEdit(TControl* parent);
  ~TEdit() override;
  std::string ClassName() const override { return "TEdit"; }

  std::string Text() const;
  // Replaces the text; OnChange runs if it differs from the old one.
  void SetText(const std::string& text);
  // Replaces the text and runs OnChange exactly once, even when the text is unchanged.
  void ReplaceText(const std::string& text);
  // Replaces the text without running OnChange, for a caller that changes several edits and
  // lets the last one's event (or its own call) run the handler once for all.
  void SetTextQuietly(const std::string& text);
  // Selects the whole text.
  void SelectAll();
  // Replaces the selection (or inserts at the cursor) as typing would: Ctrl+Z undoes it, and
  // OnChange runs once.
  void SetSelText(const std::string& text);
  std::string GetText() const override { return Text(); }
  bool HasText() const override { return true; }

  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);

  // The background; clWindow, the default, is the desktop's own edit colour.
  TColor Color() const { return m_color; }
  void SetColor(TColor color);

  TNotifyEvent OnChange;
  // Keys the edit would otherwise pass on or ignore (Up, Down, Page Up, Page Down, Escape); a
  // handler that clears Key has used it.
  TKeyEvent OnKeyDown;
  // Once per notch of the mouse wheel over the edit, away from the user (up) or toward (down).
  TNotifyEvent OnMouseWheelUp;
  TNotifyEvent OnMouseWheelDown;

 private:
  // What the backend forwards: a key the edit would not use itself (true: a handler used it),
  // and a turn of the wheel in eighths of a degree (true: handled).
  bool keyDown(std::uint16_t key, TShiftState shift);
  bool wheelTurned(int eighthsOfDegree);
  // The text as the edit holds it: cut to its capacity.
  static std::string held(const std::string& text);

  NativeLineEdit* m_nativeEdit;
  int m_wheel = 0;       // eighths of a degree toward the next notch
  bool m_quiet = false;  // set while ReplaceText fires the event itself
  TColor m_color = clWindow;
};
