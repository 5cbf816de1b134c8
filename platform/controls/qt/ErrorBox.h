// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

class QMessageBox;
class QWidget;

// The application's error box, not yet shown: modal, the title as caption, an error icon, an OK
// button and the message as plain text. A message too wide for the screen wraps, between words
// where it can and inside a longer run of characters where it must, so that the box fits the
// screen and still shows the message whole (Ctrl+C copies it as any message box does).
std::unique_ptr<QMessageBox> MakeErrorBox(const std::string& title, const std::string& message,
                                          QWidget* parent);
