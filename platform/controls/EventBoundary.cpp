// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/EventBoundary.h"

#include <cstdio>
#include <utility>

#include "platform/controls/TControl.h"
#include "platform/rtl/Exceptions.h"

namespace {

// A local static is built at the first call, so a handler can be installed even while other
// globals are still being initialised.
ExceptionHandler& installedHandler() {
  static ExceptionHandler handler;
  return handler;
}

}  // namespace

// Returns the replaced handler so that a caller can put it back later, which is how nested
// installations unwind.
ExceptionHandler SetExceptionHandler(ExceptionHandler handler) {
  return std::exchange(installedHandler(), std::move(handler));
}

void HandleEventException(const std::exception_ptr& error) {
  if (const ExceptionHandler& handler = installedHandler()) {
    handler(error);
  } else {
    std::fputs("Unhandled exception in an event handler with no application\n", stderr);
  }
}

std::string ExceptionMessage(const std::exception_ptr& error) {
  std::string message;
  try {
    // An exception_ptr can be examined only by throwing it again, so the error must not be null.
    // Exception is caught ahead of the more general std::exception to reach its full message.
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    message = e.Message();  // whole, even with a NUL inside, where what() would stop
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unknown exception";
  }
  return message + ".";
}

void RunEvent(const std::function<void(TControl* Sender)>& handler, TControl* sender) {
  if (!handler) return;
  try {
    handler(sender);
  } catch (...) {
    HandleEventException(std::current_exception());
  }
}

void TControl::fire(const TNotifyEvent& handler) {
  RunEvent(handler, this);
}
