// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/TControl.h"

// One command of a popup menu. Its shortcut works anywhere in the owner's window and is shown
// beside the caption.
class TMenuItem {
 public:
  explicit TMenuItem(NativeMenuCommand* command) : m_command(command) {}
  std::string Caption() const;
  std::string ShortCut() const;  // portable text, e.g. "Ctrl+Shift+C"
  bool Checked() const;
  void SetChecked(bool checked);
  // Runs the command as choosing it in the menu or pressing its shortcut does.
  void Click();

  TNotifyEvent OnClick;

 private:
  NativeMenuCommand* m_command;
};

// A menu that pops up over a control (see TImage::SetPopupMenu). The menu and its commands go
// with this object; a command's OnClick runs at the event boundary with the menu as Sender.
class TPopupMenu : public TControl {
 public:
  // The commands' shortcuts are active in `owner`'s window.
  explicit TPopupMenu(TControl& owner);
  ~TPopupMenu() override;
  std::string ClassName() const override { return "TPopupMenu"; }

  // A plain command; `shortCut` may be empty.
  TMenuItem& Add(const std::string& caption, const std::string& shortCut, TNotifyEvent onClick);
  // A command with a check mark that the user's choice toggles.
  TMenuItem& AddCheck(const std::string& caption, const std::string& shortCut,
                      TNotifyEvent onClick);
  // One of a set of choices, exactly one checked: items added with the same group number.
  TMenuItem& AddRadio(int group, const std::string& caption, const std::string& shortCut,
                      TNotifyEvent onClick);
  void AddSeparator();

  const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return m_items; }
  TMenuItem* Find(const std::string& caption) const;

  // Shows the menu with its top-left corner at (x, y) in screen pixels.
  void Popup(int x, int y);

 private:
  TControl& m_owner;
  // The menu's widget where it is a window of its own (the desktop's popup), owned here.
  std::unique_ptr<NativeWidget> m_ownWidget;
  std::vector<std::unique_ptr<TMenuItem>> m_items;
};
