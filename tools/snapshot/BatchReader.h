// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/snapshot/Snapshot.h"

// Reads batch cases from a file descriptor one line at a time: exactly four TAB-separated
// fields a line, a final CR dropped, a last line with or without its line feed. Memory stays
// bounded whatever the number or the length of the lines: a field is kept only up to a length
// that is already too long for an edit.
class BatchReader {
 public:
  explicit BatchReader(int fd);

  // The next case, or nothing at the end of the input. Throws ToolError: a read error, a line
  // without four fields or with a text an edit cannot hold (naming the line).
  std::optional<SnapshotInputs> Next();

 private:
  // Reads more input into the buffer; false at its end.
  bool fill();

  int m_fd;
  std::vector<char> m_buffer;
  std::size_t m_begin = 0;
  std::size_t m_end = 0;
  bool m_atEnd = false;
  long long m_lineNumber = 0;
};
