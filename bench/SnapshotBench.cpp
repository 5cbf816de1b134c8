// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kCases = 200;

// kCases batch lines: ordinary inputs, extremes, errors and empty fields, the same every run.
std::string batchInput() {
  std::string lines;
  for (int i = 0; i < kCases; ++i) {
    const int kind = i % 10;
    if (kind == 7) {
      lines += "2147483647\t" + std::to_string(i) + "\t-2147483648\t" + std::to_string(-i) + "\n";
    } else if (kind == 8) {
      lines += "1x\t" + std::to_string(i) + "\t50\t\n";
    } else if (kind == 9) {
      lines += "\t\t" + std::to_string(i) + "\t90\n";
    } else {
      lines += std::to_string((i * 37) % 400) + "\t" + std::to_string((i * 13) % 720 - 360) + "\t" +
               std::to_string((i * 29) % 300 - 150) + "\t" + std::to_string(i % 91) + "\n";
    }
  }
  return lines;
}

// Runs the built zarvento-snapshot with --batch and the extra arguments, standard input from
// `inputPath`, standard output discarded; fails the benchmark unless it exits with status 0.
bool runBatch(const std::string& inputPath, const std::vector<std::string>& extra) {
  std::vector<std::string> args = {ZARVENTO_SNAPSHOT_PATH, "--batch"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Cases a second of the batch mode, the whole process included (start-up, one JSON line each,
// and with `pictures` one plot PNG each).
void runSnapshot(benchmark::State& state, bool pictures) {
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("zarvento-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(directory / "plots");
  const std::string inputPath = (directory / "cases.tsv").string();
  std::ofstream(inputPath) << batchInput();
  std::vector<std::string> extra;
  if (pictures) extra = {"--plot-dir", (directory / "plots").string()};
  for (auto _ : state) {
    if (!runBatch(inputPath, extra)) {
      state.SkipWithError("zarvento-snapshot --batch failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kCases);
  std::filesystem::remove_all(directory);
}

void BM_SnapshotTexts(benchmark::State& state) {
  runSnapshot(state, false);
}
BENCHMARK(BM_SnapshotTexts)->Name("Snapshot/Texts")->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SnapshotPictures(benchmark::State& state) {
  runSnapshot(state, true);
}
BENCHMARK(BM_SnapshotPictures)
    ->Name("Snapshot/Pictures")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
