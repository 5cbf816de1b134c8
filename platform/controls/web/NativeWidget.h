// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The browser backend shows every control with an element of the page (see WebElement.h).
class WebElement;
using NativeWidget = WebElement;
using NativeLineEdit = WebElement;
using NativeGroupBox = WebElement;
using NativeLabel = WebElement;

// A popup menu's command is the state the page's menu keeps of it (see TPopupMenu.cpp).
struct MenuCommand;
using NativeMenuCommand = MenuCommand;

// A timer is a number for the page's setTimeout (see TTimer.cpp).
class PageTimer;
using NativeTimer = PageTimer;
