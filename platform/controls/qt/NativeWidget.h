// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The desktop backend shows every control with a Qt widget.
class QWidget;
using NativeWidget = QWidget;
class QLineEdit;
using NativeLineEdit = QLineEdit;
class QGroupBox;
using NativeGroupBox = QGroupBox;
class QLabel;
using NativeLabel = QLabel;

// A popup menu's command is a Qt action.
class QAction;
using NativeMenuCommand = QAction;

// A timer is a Qt timer.
class QTimer;
using NativeTimer = QTimer;
