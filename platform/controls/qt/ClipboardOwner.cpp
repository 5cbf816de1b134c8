// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/qt/ClipboardOwner.h"

#include <qguiapplication_platform.h>
#include <QClipboard>
#include <QGuiApplication>

#include <poll.h>
#include <xcb/xcb.h>

// Last: its macros (None, Bool, Status) would clash with names in Qt's headers.
#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

// The budget for the whole wait in answered(), not for each event.
constexpr std::chrono::milliseconds kOwnerPatience{500};

struct Disconnect {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name) {
  // The 0 asks the server to create the atom if it does not exist yet. The length is passed
  // because a string_view need not end in a null.
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  xcb_atom_t found = XCB_ATOM_NONE;
  if (reply != nullptr) found = reply->atom;
  // xcb allocates replies with malloc and leaves them to the caller; free accepts the null of a
  // failed request.
  std::free(reply);
  return found;
}

xcb_window_t clipboardOwner(xcb_connection_t* connection, xcb_atom_t clipboard) {
  xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, clipboard), nullptr);
  // No owner and a failed request both come back as XCB_WINDOW_NONE, and the caller then waits for
  // nobody.
  xcb_window_t owner = XCB_WINDOW_NONE;
  if (reply != nullptr) owner = reply->owner;
  std::free(reply);
  return owner;
}

// Waits for the owner's SelectionNotify on the connection until the deadline.
bool answered(xcb_connection_t* connection, xcb_window_t requestor) {
  // Fixed once, so unrelated events cannot stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + kOwnerPatience;
  pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
  for (;;) {
    // Queued events are drained before poll, because xcb may already have read them off the
    // socket, and poll would then not wake for them.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      // The mask strips the bit that marks events sent by another client, as a selection owner's
      // reply is. A refusal counts as an answer too, since it shows that the owner responds.
      const bool notify =
          (event->response_type & 0x7F) == XCB_SELECTION_NOTIFY &&
          reinterpret_cast<xcb_selection_notify_event_t*>(event)->requestor == requestor;
      std::free(event);
      if (notify) return true;
    }
    if (xcb_connection_has_error(connection) != 0) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // An interrupted poll goes round again with only the time that is left.
    if (poll(&descriptor, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
  }
}

}  // namespace

// Wherever the probe cannot be set up the result is true, which leaves the matter to Qt's own
// read. False comes only from answered(), once a request has been made to an existing owner.
bool ClipboardOwnerAnswers(QClipboard::Mode mode) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
  // Qt answers from its own data without asking the server.
  QClipboard* const qtClipboard = QGuiApplication::clipboard();
  const bool selection = mode == QClipboard::Selection;
  if (selection ? qtClipboard->ownsSelection() : qtClipboard->ownsClipboard()) return true;
  // The display Qt opened, which may be another than $DISPLAY (-display).
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // With a null name xcb_connect falls back on $DISPLAY.
  const char* displayName =
      x11 != nullptr && x11->display() != nullptr ? DisplayString(x11->display()) : nullptr;
  int screenNumber = 0;
  // xcb_connect returns an object even when it fails, so the error is asked for separately and the
  // object still needs disconnecting.
  const Connection connection{xcb_connect(displayName, &screenNumber)};
  if (xcb_connection_has_error(connection.get()) != 0) return true;  // Qt's own try will tell
  xcb_connection_t* const c = connection.get();

  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  // Steps to the screen the display name selects; `rem` reaches 0 if there are too few.
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) return true;

  const xcb_atom_t clipboard = atom(c, selection ? "PRIMARY" : "CLIPBOARD");
  const xcb_atom_t targets = atom(c, "TARGETS");
  const xcb_atom_t property = atom(c, "ZARVENTO_CLIPBOARD_PROBE");
  if (clipboard == XCB_ATOM_NONE || targets == XCB_ATOM_NONE || property == XCB_ATOM_NONE)
    return true;
  if (clipboardOwner(c, clipboard) == XCB_WINDOW_NONE) return true;

  const xcb_window_t requestor = xcb_generate_id(c);
  // The window is never mapped and serves only as the address for the reply. The server destroys
  // it when the connection closes on return.
  xcb_create_window(c, XCB_COPY_FROM_PARENT, requestor, screens.data->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_convert_selection(c, requestor, clipboard, targets, property, XCB_CURRENT_TIME);
  // xcb buffers requests, so without the flush this one could sit unsent while poll waits for its
  // answer.
  xcb_flush(c);
  return answered(c, requestor);
}
