// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

// Ends zarvento-snapshot: its message becomes the one line on standard error, its status the
// exit status.
class ToolError : public std::runtime_error {
 public:
  enum Status {
    kFailed = 1,  // standard input, standard output or a picture could not be read or written
    kBadUse = 2,  // options, inputs or a batch line the tool does not accept
  };
  ToolError(Status status, const std::string& message)
      : std::runtime_error(message), m_status(status) {}
  Status GetStatus() const { return m_status; }

 private:
  Status m_status;
};
