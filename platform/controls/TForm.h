// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/TControl.h"
#include "platform/graphics/TColor.h"

class FormWidget;

// A top-level window. A subclass creates its controls with AddControl, sets their properties and
// events through their own interface, then calls ApplyTabOrder; the form owns every control it
// creates. The window's forms have this code generated from their layout files
// (tools/layoutgen), so a layout naming something the code lacks fails to compile.
class TForm : public TControl {
 public:
  explicit TForm(std::string className);
  ~TForm() override;
  std::string ClassName() const override { return m_className; }

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  std::string GetText() const override { return Caption(); }

  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientSize(int width, int height);
  void SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
  void SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }
  TColor Color() const { return m_color; }
  void SetColor(TColor color);
  void SetFont(const std::string& name, int height);
  // The font's family and its height in pixels (negative: the character height, without the
  // internal leading); each keeps the other part of the font.
  void SetFontName(const std::string& name);
  void SetFontHeight(int height);

  TNotifyEvent OnCreate;
  TNotifyEvent OnResize;

  // Runs OnCreate at the event boundary; the application calls it once the form is built.
  void DoCreate();
  // Shows the form, at most as large as the screen's free area.
  void Show();

  // Runs `handler` when the keys (e.g. "Alt+G") are pressed anywhere in the form.
  void AddShortcut(const std::string& keys, TNotifyEvent handler);

  // Has a screen reader say `text` once, whatever control has the focus; nothing is shown.
  void Announce(const std::string& text);
  // The text of the last announcement; empty before the first.
  std::string LastAnnouncement() const;

  const std::vector<std::unique_ptr<TControl>>& Components() const { return m_components; }
  // The keyboard order: every control that takes focus, in the order Tab visits them.
  std::vector<TControl*> TabOrderList() const;

 protected:
  // Creates a control of class T named `name` inside `parent` (this form or one of its
  // controls); the form owns it.
  template <class T>
  T* AddControl(TControl& parent, std::string name) {
    auto control = std::make_unique<T>(&parent);
    T* created = control.get();
    created->SetName(std::move(name));
    m_components.push_back(std::move(control));
    return created;
  }
  // Puts the controls in the keyboard order their TabOrder gives, once all are created.
  void ApplyTabOrder();

 private:
  TForm(std::string className, std::unique_ptr<FormWidget> widget);
  void resized();

  std::string m_className;
  std::unique_ptr<FormWidget> m_nativeForm;
  TColor m_color = clBtnFace;
  std::vector<std::unique_ptr<TControl>> m_components;
};
