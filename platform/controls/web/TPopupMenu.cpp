// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TPopupMenu.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "PageFunctions.h"
#include "WebElement.h"
#include "platform/controls/TEdit.h"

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

// A menu command on the page: its number in the menu, as the page reports it.
struct MenuCommand {
  int command = 0;
};

namespace {

// The menu's element keeps its commands.
class MenuElement : public WebElement {
 public:
  explicit MenuElement(WebElement* parent) : WebElement("div", parent) {}
  std::vector<std::unique_ptr<MenuCommand>> commands;
};

}  // namespace

TPopupMenu::TPopupMenu(TControl& owner)
    : TControl(&owner, new MenuElement(owner.Widget())), m_owner(owner) {
  WebElement& menu = *Widget();
  menu.SetAttribute("role", "menu");
  menu.SetAttribute("hidden", "");
  menu.SetAttribute("class", "zv-menu");
  // A command chosen on the page (by click or shortcut) is clicked.
  menu.onCommand = [this](int command) {
    if (command >= 0 && static_cast<std::size_t>(command) < m_items.size())
      m_items[static_cast<std::size_t>(command)]->Click();
  };
}

// The element (with the commands) goes with the form's elements; from here on the page's
// commands and shortcuts reach nothing.
TPopupMenu::~TPopupMenu() {
  Widget()->onCommand = nullptr;
}

MenuCommand* TPopupMenu::addCommand(std::size_t index, const std::string& caption,
                                    std::string& shortCut) {
  auto& commands = static_cast<MenuElement*>(Widget())->commands;
  MenuCommand* command = commands.emplace_back(std::make_unique<MenuCommand>()).get();
  command->command = static_cast<int>(index);
  shortCut = pageShortcut(shortCut);
  zv_menu_add(Widget()->Handle(), command->command, caption.c_str(), shortCut.c_str());
  if (!shortCut.empty()) {
    // Anywhere in the window, as on the desktop: the page sends the shortcut to the menu, which
    // runs the command as a click does.
    zv_add_shortcut(Widget()->Handle(), command->command, shortCut.c_str(),
                    TEdit::KeepsKeys(shortCut) ? 1 : 0);
  }
  return command;
}

void TPopupMenu::showKind(const TMenuItem& item, Kind kind) {
  zv_menu_set_kind(Widget()->Handle(), item.m_command->command, kind == Kind::kRadio ? 2 : 1);
}

void TPopupMenu::showChecked(const TMenuItem& item) {
  zv_menu_set_checked(Widget()->Handle(), item.m_command->command, item.Checked() ? 1 : 0);
}

void TPopupMenu::AddSeparator() {
  zv_menu_add_separator(Widget()->Handle());
}

// (x, y): the page's coordinates of the pointer, or of the plot's corner from the keyboard.
void TPopupMenu::Popup(int x, int y) {
  zv_menu_popup(Widget()->Handle(), m_owner.Widget()->Handle(), x, y);
}
