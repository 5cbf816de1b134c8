// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

// Root of the platform's exceptions. Its message is what the application's error box shows.
// The message is kept whole, NUL characters included: what() gives it as a C string, which
// ends at the first NUL, so the error handler reads Message().
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message)
      : std::runtime_error(message), m_message(message) {}
  const std::string& Message() const { return m_message; }

 private:
  std::string m_message;
};

// A text could not be converted (for example to an integer).
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A stored layout description could not be read.
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

// A file could not be written; the message names the file and the reason.
class EWriteError : public Exception {
 public:
  using Exception::Exception;
};
