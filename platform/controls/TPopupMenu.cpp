// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's model on every backend: its commands, check marks and radio groups.
#include "platform/controls/TPopupMenu.h"

void TMenuItem::SetChecked(bool checked) {
  if (!m_checkable) return;
  // Only checking touches the rest of the group; clearing a radio item directly leaves the group
  // with none checked.
  if (m_group >= 0 && checked) {
    for (const auto& other : m_menu.Items()) {
      if (other.get() == this || other->m_group != m_group || !other->m_checked) continue;
      other->m_checked = false;
      m_menu.showChecked(*other);
    }
  }
  // The state is stored before the backend is told, since showChecked receives only the item and
  // no separate value.
  m_checked = checked;
  m_menu.showChecked(*this);
}

void TMenuItem::Click() {
  // Clicking a radio item that is already checked keeps it checked. The mark changes before
  // OnClick runs, so the handler reads the new state.
  if (m_checkable) SetChecked(m_group >= 0 ? true : !m_checked);
  m_menu.fire(OnClick);
}

TMenuItem& TPopupMenu::add(Kind kind, int group, const std::string& caption,
                           const std::string& shortCut, TNotifyEvent onClick) {
  std::string shown = shortCut;
  // The backend may rewrite `shown`, and the item keeps that form. The index is the count before
  // the item is added, hence its place in m_items.
  NativeMenuCommand* command = addCommand(m_items.size(), caption, shown);
  TMenuItem& item =
      *m_items.emplace_back(std::make_unique<TMenuItem>(*this, caption, shown, command));
  item.OnClick = std::move(onClick);
  item.m_checkable = kind != Kind::kCommand;
  // Items outside a radio group carry -1, so a radio group's number must be 0 or more for
  // SetChecked to treat it as one.
  item.m_group = kind == Kind::kRadio ? group : -1;
  if (kind != Kind::kCommand) showKind(item, kind);
  // The reference stays valid as more items are added, because the vector holds pointers and not
  // the items.
  return item;
}

TMenuItem& TPopupMenu::Add(const std::string& caption, const std::string& shortCut,
                           TNotifyEvent onClick) {
  return add(Kind::kCommand, -1, caption, shortCut, std::move(onClick));
}

TMenuItem& TPopupMenu::AddCheck(const std::string& caption, const std::string& shortCut,
                                TNotifyEvent onClick) {
  return add(Kind::kCheck, -1, caption, shortCut, std::move(onClick));
}

TMenuItem& TPopupMenu::AddRadio(int group, const std::string& caption, const std::string& shortCut,
                                TNotifyEvent onClick) {
  return add(Kind::kRadio, group, caption, shortCut, std::move(onClick));
}

// Compares whole captions exactly and returns the first match in the order added, so a later item
// with the same caption isn't reachable this way.
TMenuItem* TPopupMenu::Find(const std::string& caption) const {
  for (const auto& item : m_items)
    if (item->Caption() == caption) return item.get();
  return nullptr;
}
