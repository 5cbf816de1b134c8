#pragma once

#include <stdexcept>
#include <string>

// Root of the platform's exceptions. Its message is what the application's error box shows.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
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
