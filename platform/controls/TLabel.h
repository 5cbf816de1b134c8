#pragma once

#include "platform/controls/TControl.h"

class QLabel;

// A static text. It sizes itself to its text (an empty text measures as one space) and the
// font's line height, and paints an opaque background in its parent's colour.
class TLabel : public TControl {
 public:
  explicit TLabel(TControl* parent);
  std::string ClassName() const override { return "TLabel"; }

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  std::string GetText() const override { return Caption(); }
  bool HasText() const override { return true; }

  void SetBounds(int left, int top, int width, int height) override;
  bool SetProperty(const std::string& name, const LayoutValue& value) override;

 private:
  QLabel* m_qtLabel;
};
