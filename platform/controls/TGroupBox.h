// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controls/TControl.h"

// A captioned frame holding other controls at fixed positions.
class TGroupBox : public TControl {
 public:
  explicit TGroupBox(TControl* parent);
  std::string ClassName() const override { return "TGroupBox"; }

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  std::string GetText() const override { return Caption(); }
  bool HasText() const override { return true; }

 private:
  NativeGroupBox* m_nativeGroupBox;
};
