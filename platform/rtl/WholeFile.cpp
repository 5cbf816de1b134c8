// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rtl/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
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

// While a temporary name exists, the signals that end a program on request (Ctrl+C, kill, a
// closed terminal) are caught, whichever thread the system hands them to, and only noted; once
// the name is gone the earlier handling is back and the first signal noted is raised again, so
// it ends the program as it would have, with nothing left behind. Holding them back in this
// thread alone is not enough: the system gives a signal to any thread that does not hold it
// back, and a window has several. One save at a time has them, as the handling is the process's.
class HeldSignals {
 public:
  HeldSignals() : m_lock(mutex()) {
    s_caught = 0;
    struct sigaction note {};
    note.sa_handler = [](int signal) {
      if (s_caught == 0) s_caught = signal;
    };
    sigfillset(&note.sa_mask);
    note.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
      ::sigaction(kSignals[i], &note, &m_previous[i]);
  }
  ~HeldSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
      ::sigaction(kSignals[i], &m_previous[i], nullptr);
    if (s_caught != 0) ::raise(s_caught);
  }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  static constexpr std::array<int, 4> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
  static std::mutex& mutex() {
    static std::mutex one;
    return one;
  }
  static inline volatile std::sig_atomic_t s_caught = 0;

  std::lock_guard<std::mutex> m_lock;
  std::array<struct sigaction, kSignals.size()> m_previous{};
};

// A name beside `name` for the complete file before it takes `name`'s place.
std::string temporaryName(const std::string& name) {
  static std::mt19937 random{std::random_device{}()};
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string temporary = "." + name + ".";
  for (int i = 0; i < 8; ++i) temporary += letters[random() % (sizeof letters - 1)];
  return temporary;
}

// The file that writing to `path` would reach: where a chain of symbolic links ends, the last of
// them possibly naming a file yet to be made. Relative links are read from their own folder.
// Fails with ELOOP, as opening would, when the chain goes on too long or round in a loop.
std::string linkTarget(std::string path) {
  constexpr int kMostLinks = 40;  // the kernel's own limit
  for (int links = 0;; ++links) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    if (links == kMostLinks) fail(ELOOP);
    std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1,
                       '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0) fail(length < 0 ? errno : ENOENT);
    if (static_cast<std::size_t>(length) == target.size()) fail(ENAMETOOLONG);  // grew meanwhile
    target.resize(static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    path = target.front() == '/' || slash == std::string::npos ? target
                                                               : path.substr(0, slash + 1) + target;
  }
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

void WriteFileWhole(const std::string& givenPath, std::string_view data) {
  // Through a symbolic link the file it leads to is replaced, and the link stays.
  const std::string path = linkTarget(givenPath);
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
