// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controls/TControl.h"

// A static text. It sizes itself to its text (an empty text measures as one space) and the
// font's line height, and paints an opaque background in its parent's colour. It never runs
// into the next label on its line: a text too long for the room is cut with an ellipsis.
class TLabel : public TControl {
 public:
  explicit TLabel(TControl* parent);
  std::string ClassName() const override { return "TLabel"; }

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  // The caption as drawn: whole, or cut with an ellipsis where the next label on its line (or
  // the parent's edge) would cover the rest; then Hint() holds the whole caption.
  std::string ShownCaption() const;
  std::string Hint() const;
  std::string GetText() const override { return Caption(); }
  bool HasText() const override { return true; }

  void SetBounds(int left, int top, int width, int height) override;

 private:
  NativeLabel* m_nativeLabel;
};
