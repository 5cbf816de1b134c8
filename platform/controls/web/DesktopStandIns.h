#pragma once

#include <string>

class TPopupMenu;

// A few shared control headers still hold the desktop backend's objects in private members
// (TEdit's palette, TPopupMenu's menu and commands, TApplication's Qt application). The page has
// none of these objects; these types complete the declarations so that the browser backend
// compiles the same headers. Only QAction carries anything here: the state of one menu command.
class QPalette {};
class QMenu {};
class QApplication {};
class QActionGroup {};

class QAction {
 public:
  TPopupMenu* menu = nullptr;
  int command = 0;  // its number in the menu, as the page reports it
  std::string caption;
  std::string shortCut;
  bool checkable = false;
  bool checked = false;
  int group = -1;  // radio group, or -1
};
