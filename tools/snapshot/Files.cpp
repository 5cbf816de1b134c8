#include "tools/snapshot/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "tools/snapshot/ToolError.h"

namespace {

[[noreturn]] void fail(const std::string& what, int error) {
  throw ToolError(ToolError::kFailed, "cannot write " + what + ": " + std::strerror(error));
}

// Writes everything or returns the error number of the write that failed (0 on success).
int writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

bool isOpen(int fd) {
  return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

// The permissions a newly created file gets: what the umask leaves of read and write for all.
mode_t newFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
  }();
  return mode;
}

}  // namespace

ClosedStandardStreams OccupyStandardDescriptors() {
  ClosedStandardStreams closed;
  // open() takes the lowest free descriptor, so going up from 0 fills exactly the closed ones.
  for (int fd = 0; fd <= 2; ++fd) {
    if (isOpen(fd)) continue;
    if (fd == 0) closed.input = true;
    if (fd == 1) closed.output = true;
    if (::open("/dev/null", O_RDWR) != fd) std::abort();
  }
  return closed;
}

void WriteStandardOutput(std::string_view data) {
  if (const int error = writeAll(STDOUT_FILENO, data)) fail("standard output", error);
}

void WriteFileWhole(const std::string& path, std::string_view data) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) fail(path, errno);
    int error = writeAll(fd, data);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) fail(path, error);
    return;
  }
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) fail(path, errno);
  int error = ::fchmod(fd, newFileMode()) == 0 ? 0 : errno;
  if (error == 0) error = writeAll(fd, data);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    fail(path, error);
  }
}
