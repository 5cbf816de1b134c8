// SPDX-License-Identifier: GPL-3.0-or-later
// A program ended by a signal while it saves leaves no temporary file behind, whichever of its
// threads the signal reaches: each round forks a child with a second thread that holds back no
// signal, the child saves over and over, and the signal comes at whatever moment of a save the
// child has reached.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/WholeFile.h"

namespace {

constexpr int kRounds = 300;

struct SignalCase {
  const char* name;
  int signal;
};

class WholeFileSignalTest : public testing::TestWithParam<SignalCase> {
 protected:
  void SetUp() override {
    m_folder = std::filesystem::temp_directory_path() /
               ("zarvento-signal-" + std::to_string(::getpid()) + "-" + GetParam().name);
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  // Starts a child that saves `m_folder`/p.png without end; returns once its first save is
  // complete.
  pid_t startSaving() {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      // A thread that takes whatever signal the saving thread holds back.
      std::thread bystander([] {
        for (;;) ::pause();
      });
      bystander.detach();
      const std::string path = (m_folder / "p.png").string();
      const std::string data(256, 'x');
      WriteFileWhole(path, data);
      if (::write(ready[1], "r", 1) != 1) ::_exit(3);
      for (;;) WriteFileWhole(path, data);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = child > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    return started ? child : -1;
  }

  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
      names.push_back(entry.path().filename().string());
    return names;
  }

  std::filesystem::path m_folder;
};

TEST_P(WholeFileSignalTest, LeavesNoTemporaryWheneverItArrives) {
  for (int round = 0; round < kRounds; ++round) {
    const pid_t child = startSaving();
    ASSERT_GT(child, 0) << "round " << round;
    ASSERT_EQ(::kill(child, GetParam().signal), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The signal still ends the program, as it would without a save going on.
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": status " << status;
    ASSERT_EQ(WTERMSIG(status), GetParam().signal) << "round " << round;
    ASSERT_EQ(files(), std::vector<std::string>{"p.png"}) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, WholeFileSignalTest,
                         testing::Values(SignalCase{"Interrupt", SIGINT},
                                         SignalCase{"Terminate", SIGTERM},
                                         SignalCase{"HangUp", SIGHUP}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
