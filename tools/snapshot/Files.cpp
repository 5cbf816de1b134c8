// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/snapshot/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/rtl/WholeFile.h"
#include "tools/snapshot/ToolError.h"

namespace {

[[noreturn]] void fail(const std::string& what, int error) {
  throw ToolError(ToolError::kFailed, "cannot write " + what + ": " + std::strerror(error));
}

bool isOpen(int fd) {
  // Only EBADF means closed; a call failing with another errno still counts as open, so that
  // descriptor is left alone.
  return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

}  // namespace

ClosedStandardStreams OccupyStandardDescriptors() {
  ClosedStandardStreams closed;
  // open() takes the lowest free descriptor, so going up from 0 fills exactly the closed ones.
  for (int fd = 0; fd <= 2; ++fd) {
    if (isOpen(fd)) continue;
    if (fd == 0) closed.input = true;
    if (fd == 1) closed.output = true;
    // Every lower descriptor is open by now, so a successful open returns fd itself; -1 or another
    // number ends the process at once. Descriptor 2 is filled too, but not reported.
    if (::open("/dev/null", O_RDWR) != fd) std::abort();
  }
  return closed;
}

void WriteStandardOutput(std::string_view data) {
  if (const int error = WriteAll(STDOUT_FILENO, data)) fail("standard output", error);
}
