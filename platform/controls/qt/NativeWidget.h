// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The desktop backend shows every control with a Qt widget.
class QWidget;
using NativeWidget = QWidget;

// A popup menu's command is a Qt action.
class QAction;
using NativeMenuCommand = QAction;
