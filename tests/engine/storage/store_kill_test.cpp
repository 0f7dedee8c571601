#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/store_fixture.h"

namespace {

using engine::KeyValueStore;
using storage_test::ReadBytes;
using storage_test::StoreTest;
using storage_test::WriteBytes;

constexpr const char* kCounter = "KillTest_Counter";
constexpr int kKills = 20;

// A writer that is killed at random moments: after every committed set it
// reports the value through a pipe, one line per value.
struct Writer {
  pid_t pid = -1;
  int reports = -1;
};

// Forks a child that opens the store itself and counts up from `start`.
Writer ForkCountingChild(const std::string& path, int start) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    KeyValueStore::Open(path);
    for (int value = start + 1;; ++value) {
      if (!KeyValueStore::SetInt(kCounter, value)) _exit(3);
      std::string line = std::to_string(value) + "\n";
      if (write(fds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
    }
  }
  close(fds[1]);
  return {pid, fds[0]};
}

// Spawns a shell loop that sets the counter through the stepdash binary;
// it runs in its own process group so one kill reaches the binary too.
Writer SpawnCommandLoop(const std::string& dir, int start) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::string script = "i=" + std::to_string(start) +
                         "; while :; do i=$((i+1)); \"$0\" --data-dir \"$1\" prefs set " +
                         kCounter + " $i || exit 3; echo $i; done";
    execl("/bin/sh", "sh", "-c", script.c_str(), STEPDASH_BINARY, dir.c_str(),
          static_cast<char*>(nullptr));
    _exit(5);
  }
  setpgid(pid, pid);
  close(fds[1]);
  return {pid, fds[0]};
}

// Reads reports until `wanted` have come (or the pipe ends); returns the
// last complete value, or `last` when none came.
int ReadReports(int fd, int wanted, int last, int* count, std::string* pending) {
  char buffer[4096];
  while (wanted < 0 || *count < wanted) {
    ssize_t n = read(fd, buffer, sizeof(buffer));
    if (n <= 0) break;
    pending->append(buffer, static_cast<size_t>(n));
    size_t end = 0;
    while ((end = pending->find('\n')) != std::string::npos) {
      last = std::stoi(pending->substr(0, end));
      pending->erase(0, end + 1);
      ++*count;
    }
  }
  return last;
}

struct KillCase {
  const char* name;
  bool throughBinary;
  int maxReportsBeforeKill;
};

class StoreKillTest : public StoreTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(StoreKillTest, AKilledWriterLeavesAReadableStoreWithItsLastCommit) {
  const KillCase& c = GetParam();
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> reportsBeforeKill(1, c.maxReportsBeforeKill);
  int lastCommitted = 0;

  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_FALSE(KeyValueStore::IsOpen()) << "a forked child must not inherit an open connection";
    Writer writer = c.throughBinary ? SpawnCommandLoop(dir, lastCommitted)
                                    : ForkCountingChild(path, lastCommitted);
    ASSERT_GT(writer.pid, 0);

    int count = 0;
    std::string pending;
    int reported =
        ReadReports(writer.reports, reportsBeforeKill(random), lastCommitted, &count, &pending);
    kill(c.throughBinary ? -writer.pid : writer.pid, SIGKILL);
    int status = 0;
    waitpid(writer.pid, &status, 0);
    // Whatever was reported before the kill landed still counts; the pipe
    // ends once every process of the writer is gone.
    reported = ReadReports(writer.reports, -1, reported, &count, &pending);
    close(writer.reports);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    ASSERT_GT(count, 0) << "the writer never committed";

    engine::ScopedLogCapture log;
    ASSERT_TRUE(KeyValueStore::Open(path));
    int stored = KeyValueStore::GetInt(kCounter, -1);
    KeyValueStore::Close();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "KeyValueStore"), 0);
    ASSERT_GE(stored, reported);
    lastCommitted = stored;
  }
  EXPECT_TRUE(FilesStartingWith(std::string(KeyValueStore::kFileName) + ".damaged-").empty());
}

INSTANTIATE_TEST_SUITE_P(Writers, StoreKillTest,
                         ::testing::Values(KillCase{"ForkedChild", false, 200},
                                           KillCase{"StepdashBinary", true, 10}),
                         [](const ::testing::TestParamInfo<KillCase>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
