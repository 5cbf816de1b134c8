// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TPopupMenu.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "PageFunctions.h"
#include "WebElement.h"

namespace {

// The desktop's menu shortcuts with Ctrl are the browser's own (Ctrl+F finds, Ctrl+S saves the
// page, Ctrl+0 resets the zoom, Ctrl+L goes to the address, Ctrl+Shift+C and Ctrl+Shift+R are
// the developer tools and a reload): the page takes Alt+Shift with the same key instead.
std::string pageShortcut(const std::string& desktop) {
  if (desktop.empty()) return desktop;
  const std::size_t plus = desktop.find_last_of('+');
  const std::string key = plus == std::string::npos ? desktop : desktop.substr(plus + 1);
  // F11 is the browser's full screen: the presentation takes Alt+Shift+P.
  if (desktop == "F11") return "Alt+Shift+P";
  if (desktop.rfind("Ctrl+", 0) != 0)
    throw std::invalid_argument("a menu shortcut the page cannot map: " + desktop);
  return "Alt+Shift+" + key;
}

}  // namespace

// The state of one menu command, kept by the menu's element.
struct MenuCommand {
  TPopupMenu* menu = nullptr;
  int command = 0;  // its number in the menu, as the page reports it
  std::string caption;
  std::string shortCut;
  bool checkable = false;
  bool checked = false;
  int group = -1;             // radio group, or -1
  std::function<void()> run;  // runs the item's OnClick at the event boundary
};

namespace {

// The menu's element keeps the state of its commands.
class MenuElement : public WebElement {
 public:
  explicit MenuElement(WebElement* parent) : WebElement("div", parent) {}
  std::vector<std::unique_ptr<MenuCommand>> actions;
};

}  // namespace

std::string TMenuItem::Caption() const {
  return m_command->caption;
}
std::string TMenuItem::ShortCut() const {
  return m_command->shortCut;
}
bool TMenuItem::Checked() const {
  return m_command->checked;
}

void TMenuItem::SetChecked(bool checked) {
  MenuCommand& action = *m_command;
  if (!action.checkable) return;
  if (action.group >= 0 && checked) {
    for (const auto& other : action.menu->Items()) {
      if (other.get() == this || other->m_command->group != action.group) continue;
      other->m_command->checked = false;
      zv_menu_set_checked(action.menu->Widget()->Handle(), other->m_command->command, 0);
    }
  }
  action.checked = checked;
  zv_menu_set_checked(action.menu->Widget()->Handle(), action.command, checked ? 1 : 0);
}

// As the desktop: a check item toggles, a radio item becomes the checked one, then OnClick.
void TMenuItem::Click() {
  MenuCommand& action = *m_command;
  if (action.checkable) SetChecked(action.group >= 0 ? true : !action.checked);
  if (action.run) action.run();
}

TPopupMenu::TPopupMenu(TControl& owner)
    : TControl(&owner, new MenuElement(owner.Widget())), m_owner(owner) {
  WebElement& menu = *Widget();
  menu.SetAttribute("role", "menu");
  menu.SetAttribute("hidden", "");
  menu.SetAttribute("class", "zv-menu");
  // A command chosen on the page (by click or shortcut) is clicked as Click() does.
  menu.onCommand = [this](int command) {
    if (command >= 0 && static_cast<std::size_t>(command) < m_items.size())
      m_items[static_cast<std::size_t>(command)]->Click();
  };
}

// The element (with the commands' state) goes with the form's elements; from here on the
// page's commands and shortcuts reach nothing.
TPopupMenu::~TPopupMenu() {
  Widget()->onCommand = nullptr;
  for (const auto& action : static_cast<MenuElement*>(Widget())->actions) action->run = nullptr;
}

TMenuItem& TPopupMenu::Add(const std::string& caption, const std::string& shortCut,
                           TNotifyEvent onClick) {
  auto& actions = static_cast<MenuElement*>(Widget())->actions;
  MenuCommand* action = actions.emplace_back(std::make_unique<MenuCommand>()).get();
  action->menu = this;
  action->command = static_cast<int>(m_items.size());
  action->caption = caption;
  action->shortCut = pageShortcut(shortCut);
  m_items.push_back(std::make_unique<TMenuItem>(action));
  TMenuItem& item = *m_items.back();
  item.OnClick = std::move(onClick);
  action->run = [this, &item] { fire(item.OnClick); };
  zv_menu_add(Widget()->Handle(), action->command, caption.c_str(), action->shortCut.c_str());
  if (!action->shortCut.empty()) {
    // Anywhere in the window, as on the desktop: the page sends the shortcut to the menu, which
    // runs the command as a click does.
    zv_add_shortcut(Widget()->Handle(), action->command, action->shortCut.c_str());
  }
  return item;
}

TMenuItem& TPopupMenu::AddCheck(const std::string& caption, const std::string& shortCut,
                                TNotifyEvent onClick) {
  TMenuItem& item = Add(caption, shortCut, std::move(onClick));
  static_cast<MenuElement*>(Widget())->actions.back()->checkable = true;
  zv_menu_set_kind(Widget()->Handle(), static_cast<int>(m_items.size()) - 1, 1);
  return item;
}

TMenuItem& TPopupMenu::AddRadio(int group, const std::string& caption, const std::string& shortCut,
                                TNotifyEvent onClick) {
  TMenuItem& item = AddCheck(caption, shortCut, std::move(onClick));
  static_cast<MenuElement*>(Widget())->actions.back()->group = group;
  zv_menu_set_kind(Widget()->Handle(), static_cast<int>(m_items.size()) - 1, 2);
  return item;
}

void TPopupMenu::AddSeparator() {
  zv_menu_add_separator(Widget()->Handle());
}

TMenuItem* TPopupMenu::Find(const std::string& caption) const {
  for (const auto& item : m_items)
    if (item->Caption() == caption) return item.get();
  return nullptr;
}

// (x, y): the page's coordinates of the pointer, or of the plot's corner from the keyboard.
void TPopupMenu::Popup(int x, int y) {
  zv_menu_popup(Widget()->Handle(), m_owner.Widget()->Handle(), x, y);
}
