#pragma once

#include "platform/controls/TControl.h"

class QLineEdit;

// A single-line text box. OnChange runs whenever its text changes, by typing or by SetText.
class TEdit : public TControl {
 public:
  explicit TEdit(TControl* parent);
  ~TEdit() override;
  std::string ClassName() const override { return "TEdit"; }

  std::string Text() const;
  // Replaces the text; OnChange runs if it differs from the old one.
  void SetText(const std::string& text);
  // Replaces the text and runs OnChange exactly once, even when the text is unchanged.
  void ReplaceText(const std::string& text);
  std::string GetText() const override { return Text(); }
  bool HasText() const override { return true; }

  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);

  TNotifyEvent OnChange;

  bool SetProperty(const std::string& name, const LayoutValue& value) override;
  bool SetEvent(const std::string& name, TNotifyEvent handler) override;

 private:
  QLineEdit* m_qtLineEdit;
  bool m_quiet = false;  // set while ReplaceText fires the event itself
};
