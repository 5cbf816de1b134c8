// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rtl/WholeFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <random>

#include "platform/rtl/Exceptions.h"

namespace {

[[noreturn]] void fail(int error) {
  throw EWriteError(std::strerror(error));
}

// A descriptor closed at the end of its scope unless taken.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return m_fd; }
  void Reset(int fd) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
  }
  // Closes it now; returns 0 or the error number.
  int Close() {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int m_fd;
};

// Holds back, in this thread, the signals that end a program on request (Ctrl+C, kill, a closed
// terminal) for as long as a temporary name exists; they arrive once it is gone.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, signal);
    pthread_sigmask(SIG_BLOCK, &set, &m_previous);
  }
  ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t m_previous;
};

// A name beside `name` for the complete file before it takes `name`'s place.
std::string temporaryName(const std::string& name) {
  static std::mt19937 random{std::random_device{}()};
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string temporary = "." + name + ".";
  for (int i = 0; i < 8; ++i) temporary += letters[random() % (sizeof letters - 1)];
  return temporary;
}

void writeInPlace(const std::string& path, std::string_view data) {
  Descriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) fail(errno);
  int error = WriteAll(file.Get(), data);
  const int closeError = file.Close();
  if (error == 0) error = closeError;
  if (error != 0) fail(error);
}

}  // namespace

int WriteAll(int fd, std::string_view data) {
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

void WriteFileWhole(const std::string& path, std::string_view data) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    writeInPlace(path, data);
    return;
  }
  const std::size_t slash = path.rfind('/');
  const std::string folderPath =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) fail(EISDIR);

  // Everything below is relative to the folder as opened, so renaming it meanwhile changes
  // nothing: the file lands in it, wherever it now is, or nothing does.
  const Descriptor folder(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0) fail(errno);
  // A file without a name vanishes with the program, however the program ends.
  Descriptor file(::openat(folder.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  std::optional<HeldSignals> held;
  std::string temporary;
  bool named = false;
  if (file.Get() < 0) {
    if (errno != EOPNOTSUPP && errno != EISDIR) fail(errno);
    // A file system without unnamed files: a named one, with the signals held back all the
    // while it exists.
    held.emplace();
    for (int attempt = 0; file.Get() < 0; ++attempt) {
      temporary = temporaryName(name);
      file.Reset(::openat(folder.Get(), temporary.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
      if (file.Get() < 0 && (errno != EEXIST || attempt == 100)) fail(errno);
    }
    named = true;
  }
  int error = WriteAll(file.Get(), data);
  if (error == 0 && !named) {
    // Complete: now it gets a name, for the moment until the rename.
    held.emplace();
    const std::string self = "/proc/self/fd/" + std::to_string(file.Get());
    for (int attempt = 0; !named; ++attempt) {
      temporary = temporaryName(name);
      if (::linkat(AT_FDCWD, self.c_str(), folder.Get(), temporary.c_str(), AT_SYMLINK_FOLLOW) ==
          0) {
        named = true;
      } else if (errno != EEXIST || attempt == 100) {
        error = errno;
        break;
      }
    }
  }
  const int closeError = file.Close();
  if (error == 0) error = closeError;
  if (error == 0 && ::renameat(folder.Get(), temporary.c_str(), folder.Get(), name.c_str()) != 0)
    error = errno;
  if (error != 0) {
    if (named) ::unlinkat(folder.Get(), temporary.c_str(), 0);
    fail(error);
  }
}
