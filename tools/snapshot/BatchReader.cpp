// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/snapshot/BatchReader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/controls/TEdit.h"
#include "tools/snapshot/ToolError.h"

namespace {

// UTF-8 takes at most 3 bytes per UTF-16 unit (an invalid byte becomes one U+FFFD), so a field
// of more than 3 * TEdit::kCapacity bytes cannot fit in an edit. One byte more is kept for a final
// CR: a field kept whole is shorter than this, one cut at this length is too long either way.
constexpr std::size_t kFieldBytesKept = 3 * TEdit::kCapacity + 2;

}  // namespace

BatchReader::BatchReader(int fd) : m_fd(fd), m_buffer(65536) {}

bool BatchReader::fill() {
  if (m_atEnd) return false;
  for (;;) {
    const ssize_t got = ::read(m_fd, m_buffer.data(), m_buffer.size());
    if (got > 0) {
      m_begin = 0;
      m_end = static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) {
      m_atEnd = true;
      return false;
    }
    if (errno != EINTR)
      throw ToolError(ToolError::kFailed,
                      std::string("cannot read standard input: ") + std::strerror(errno));
  }
}

std::optional<SnapshotInputs> BatchReader::Next() {
  SnapshotInputs fields;
  std::size_t count = 1;
  bool started = false;
  for (;;) {
    if (m_begin == m_end && !fill()) {
      if (!started) return std::nullopt;
      break;  // a last line without its line feed
    }
    started = true;
    const char ch = m_buffer[m_begin++];
    if (ch == '\n') break;
    if (ch == '\t') {
      ++count;
    } else if (count <= fields.size() && fields[count - 1].size() < kFieldBytesKept) {
      fields[count - 1] += ch;
    }
  }
  ++m_lineNumber;
  const std::string where = "line " + std::to_string(m_lineNumber) + ": ";
  if (count != fields.size())
    throw ToolError(ToolError::kBadUse,
                    where + "expected 4 TAB-separated fields, found " + std::to_string(count));
  std::string& last = fields.back();
  if (!last.empty() && last.back() == '\r' && last.size() < kFieldBytesKept) last.pop_back();
  CheckInputsFit(fields, where);
  return fields;
}
