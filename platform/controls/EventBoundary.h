// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <functional>
#include <string>

class TControl;

// The event boundary: an exception that leaves an event handler stops here and goes to the
// handler its owner installed (the application installs one that shows the error box, and
// removes it when it ends). With none installed it is reported on standard error.
using ExceptionHandler = std::function<void(const std::exception_ptr& error)>;

// Installs `handler` (or none, for an empty one) and returns the one it replaces.
ExceptionHandler SetExceptionHandler(ExceptionHandler handler);

// Hands the exception being reported to the installed handler.
void HandleEventException(const std::exception_ptr& error);

// Runs an event's handler, when it has one, for `sender`: whatever it throws goes to the
// installed handler and no further.
void RunEvent(const std::function<void(TControl* Sender)>& handler, TControl* sender);

// The text an exception is reported with: its message and a full stop, or "Unknown exception."
// for one that is not a std::exception.
std::string ExceptionMessage(const std::exception_ptr& error);

// Installs a handler for its own lifetime and then puts the previous one back; for tests and
// for code that collects errors instead of showing them.
class ScopedExceptionHandler {
 public:
  explicit ScopedExceptionHandler(ExceptionHandler handler)
      : m_previous(SetExceptionHandler(std::move(handler))) {}
  ~ScopedExceptionHandler() { SetExceptionHandler(std::move(m_previous)); }
  ScopedExceptionHandler(const ScopedExceptionHandler&) = delete;
  ScopedExceptionHandler& operator=(const ScopedExceptionHandler&) = delete;

 private:
  ExceptionHandler m_previous;
};
