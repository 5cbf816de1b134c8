// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/TControl.h"

class TPopupMenu;

// One command of a popup menu. Its shortcut works anywhere in the owner's window and is shown
// beside the caption.
class TMenuItem {
 public:
  TMenuItem(TPopupMenu& menu, std::string caption, std::string shortCut, NativeMenuCommand* command)
      : m_menu(menu),
        m_caption(std::move(caption)),
        m_shortCut(std::move(shortCut)),
        m_command(command) {}

  std::string Caption() const { return m_caption; }
  std::string ShortCut() const { return m_shortCut; }  // portable text, e.g. "Ctrl+Shift+C"
  bool Checked() const { return m_checked; }
  // Checks or clears a check or radio item (checking a radio item clears the others of its
  // group); a plain command stays unchecked.
  void SetChecked(bool checked);
  // Runs the command as choosing it in the menu or pressing its shortcut does: a check item
  // toggles, a radio item becomes the checked one of its group, then OnClick runs.
  void Click();

  TNotifyEvent OnClick;

 private:
  friend class TPopupMenu;
  TPopupMenu& m_menu;
  std::string m_caption;
  std::string m_shortCut;
  NativeMenuCommand* m_command;  // how the backend shows the command
  bool m_checkable = false;
  bool m_checked = false;
  int m_group = -1;  // the radio group, or -1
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
  friend class TMenuItem;
  enum class Kind { kCommand, kCheck, kRadio };
  // The backend's part: shows the command numbered `index` (the shortcut in the backend's own
  // form, which it may change), its kind, and its check mark.
  NativeMenuCommand* addCommand(std::size_t index, const std::string& caption,
                                std::string& shortCut);
  void showKind(const TMenuItem& item, Kind kind);
  void showChecked(const TMenuItem& item);
  TMenuItem& add(Kind kind, int group, const std::string& caption, const std::string& shortCut,
                 TNotifyEvent onClick);

  TControl& m_owner;
  std::vector<std::unique_ptr<TMenuItem>> m_items;
};
