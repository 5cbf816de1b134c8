// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QClipboard>

// Whether reading the clipboard (or, with QClipboard::Selection, the selected text) can go ahead
// without freezing the window. Under X11 the clipboard is another program's: Qt asks that program
// for the text and waits five seconds for each answer, up to three times for one paste. This asks
// the owner once, on a connection of its own, for the list of formats it offers and waits at most
// half a second. True when the clipboard is this program's own or nobody's, when the owner answers,
// and on every other window system.
bool ClipboardOwnerAnswers(QClipboard::Mode mode = QClipboard::Clipboard);
