// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TPopupMenu.h"

#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "PageFunctions.h"
#include "WebElement.h"
#include "platform/controls/TEdit.h"

namespace {

// The desktop's menu shortcuts with Ctrl are the browser's own (Ctrl+F finds, Ctrl+S saves the
// page, Ctrl+0 resets the zoom, Ctrl+L goes to the address, Ctrl+Shift+C and Ctrl+Shift+R are
// the developer tools and a reload), and F11 is its full screen: the page takes Alt+Shift with a
// key instead. Screen readers keep many keys for themselves while they browse a page: single
// letters and Shift with a letter (Orca, NVDA, JAWS, VoiceOver's quick navigation), their own
// modifier key, Ctrl+Alt (VoiceOver's keys, and tables in NVDA and JAWS), and in Orca Alt+Shift
// with most letters and the digits 1 to 6 (its lists of elements). Alt+Shift with one of the keys
// below reaches the page in every one of them; a key Orca lists with takes a free key instead,
// and keeps Alt+Shift with the desktop's key as a second shortcut, for the other modes.
constexpr std::string_view kKeysLeftToThePage = "0789DJNSWYZ";

struct Substitute {
  std::string_view desktop;
  std::string_view page;
};
constexpr Substitute kSubstitutes[] = {
    {"Ctrl+F", "Alt+Shift+9"},        // next to 0, the other zoom
    {"Ctrl+L", "Alt+Shift+N"},        // nomi
    {"Ctrl+Shift+C", "Alt+Shift+7"},  // the copies and the presentation, in the menu's order
    {"Ctrl+Shift+R", "Alt+Shift+8"}, {"F11", "Alt+Shift+W"},
};

struct PageShortcuts {
  std::string shown;   // in the menu, and the one to use while a screen reader browses
  std::string former;  // Alt+Shift with the desktop's key, or empty
};

PageShortcuts pageShortcuts(const std::string& desktop) {
  if (desktop.empty()) return {};
  const std::size_t plus = desktop.find_last_of('+');
  const std::string key = plus == std::string::npos ? desktop : desktop.substr(plus + 1);
  const std::string former = desktop == "F11" ? "Alt+Shift+P" : "Alt+Shift+" + key;
  for (const Substitute& substitute : kSubstitutes)
    if (substitute.desktop == desktop) return {std::string(substitute.page), former};
  if (desktop.rfind("Ctrl+", 0) != 0 || key.size() != 1 ||
      kKeysLeftToThePage.find(key[0]) == std::string_view::npos)
    throw std::invalid_argument("a menu shortcut the page cannot map: " + desktop);
  return {former, ""};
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
  const PageShortcuts keys = pageShortcuts(shortCut);
  shortCut = keys.shown;
  zv_menu_add(Widget()->Handle(), command->command, caption.c_str(), shortCut.c_str());
  // Anywhere in the window, as on the desktop: the page sends the shortcut to the menu, which
  // runs the command as a click does.
  for (const std::string& keysOfCommand : {keys.shown, keys.former}) {
    if (keysOfCommand.empty()) continue;
    zv_add_shortcut(Widget()->Handle(), command->command, keysOfCommand.c_str(),
                    TEdit::KeepsKeys(keysOfCommand) ? 1 : 0);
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
