// The balancing lab: many headless races per level, each the race command
// run inside one of a few worker processes with its own data directory,
// summed up per level as JSON, CSV and charts.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/commands.h"
#include "harness/balance_lab.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct Options {
  int firstLevel = 1;
  int lastLevel = 10;
  int races = 10;
  std::optional<int> jobs;
  int seed = 1;
  std::optional<std::string> out;
  bool opponentsOnly = false;
  double maxSeconds = 120;
  bool keepRaces = false;
};

// "A-B" or "A": levels from 1 to a million, A not above B.
bool ParseLevels(const std::string& text, int* first, int* last) {
  const size_t dash = text.find('-');
  long long a = 0, b = 0;
  if (dash == std::string::npos) {
    if (!ParseInt(text, &a)) return false;
    b = a;
  } else if (!ParseInt(text.substr(0, dash), &a) || !ParseInt(text.substr(dash + 1), &b)) {
    return false;
  }
  if (a < 1 || b < a || b > 1000000) return false;
  *first = static_cast<int>(a);
  *last = static_cast<int>(b);
  return true;
}

struct Job {
  int level = 0;
  int seed = 0;
  fs::path dir;
};

// The race starter's exit when its warm-up left a thread running.
constexpr int kColdStartNeeded = 3;

std::string ReadWhole(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The `stepdash race` command line of one job.
std::vector<std::string> RaceWords(const Options& options, const Job& job) {
  return {"stepdash",       "--data-dir",
          job.dir.string(), "race",
          "--headless",     options.opponentsOnly ? "--opponents-only" : "--autopilot",
          "--level",        std::to_string(job.level),
          "--seed",         std::to_string(job.seed),
          "--max-seconds",  std::to_string(options.maxSeconds),
          "--report",       (job.dir / "report.json").string(),
          "--trace",        (job.dir / "trace.jsonl").string()};
}

// Plays one job's race in this process, through the race command itself,
// its output and errors in its folder as a race process of its own would
// leave them.
void PlayInProcess(const Options& options, const Job& job) {
  std::error_code ec;
  fs::create_directories(job.dir, ec);
  const std::string outPath = (job.dir / "out.txt").string();
  const std::string errPath = (job.dir / "err.txt").string();
  // The engine's own log writes to the standard streams too.
  std::fflush(stdout);
  std::fflush(stderr);
  const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out >= 0) dup2(out, STDOUT_FILENO);
  if (err >= 0) dup2(err, STDERR_FILENO);
  std::vector<std::string> words = RaceWords(options, job);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  Run(static_cast<int>(words.size()), argv.data(), std::cout, std::cerr);
  std::cout.flush();
  std::cerr.flush();
  std::fflush(stdout);
  std::fflush(stderr);
  if (out >= 0) close(out);
  if (err >= 0) close(err);
}

// This process's threads: a fork copies only the calling one, so a process
// forks its races only while it has no other.
int ThreadCount() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
  }
  return 0;
}

// The race starter: a process that first plays a moment of one race, so
// what every race builds once per process (painted sprites, fonts) is
// there, then forks each race from that same state, `workers` at a time,
// writing a race's number down the pipe once its process is gone. Every
// race starts from the very memory the others started from, so none
// inherits another's leftovers and a race's outcome does not hang on the
// number of workers or on which races came before it. It allocates nothing
// between the forks.
[[noreturn]] void StartRaces(const Options& options, const std::vector<Job>& jobs, size_t workers,
                             bool warm, const fs::path& warmDir, int pipeOut) {
  std::vector<pid_t> pids(workers, -1);
  std::vector<uint32_t> running(workers, 0);
  if (warm) {
    Job warmUp;
    warmUp.level = 1;
    warmUp.seed = options.seed;
    warmUp.dir = warmDir;
    Options briefly = options;
    briefly.maxSeconds = 1;
    PlayInProcess(briefly, warmUp);
    std::error_code ec;
    fs::remove_all(warmDir, ec);
    // Something of the race kept a thread: forking now could copy a held lock.
    if (ThreadCount() != 1) _exit(kColdStartNeeded);
  }
  size_t next = 0;
  size_t busy = 0;
  while (next < jobs.size() || busy > 0) {
    for (size_t w = 0; w < workers && next < jobs.size(); ++w) {
      if (pids[w] >= 0) continue;
      const pid_t pid = fork();
      if (pid == 0) {
        PlayInProcess(options, jobs[next]);
        // Straight out: this copy's static objects are the starter's.
        _exit(0);
      }
      if (pid < 0) break;
      pids[w] = pid;
      running[w] = static_cast<uint32_t>(next++);
      ++busy;
    }
    if (busy == 0) _exit(1);
    const pid_t done = waitpid(-1, nullptr, 0);
    if (done < 0) _exit(1);
    for (size_t w = 0; w < workers; ++w) {
      if (pids[w] != done) continue;
      pids[w] = -1;
      --busy;
      if (write(pipeOut, &running[w], sizeof running[w]) != static_cast<ssize_t>(sizeof running[w]))
        _exit(1);
    }
  }
  _exit(0);
}

// Races done, races a second, time left: a bar redrawn in place on a
// terminal, a plain line every tenth of the way otherwise.
class Progress {
 public:
  Progress(std::ostream& err, size_t total)
      : err_(err), total_(total), terminal_(isatty(STDERR_FILENO) == 1) {}

  void Done(size_t done) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    const double left = rate > 0 ? static_cast<double>(total_ - done) / rate : 0;
    char line[160];
    if (terminal_) {
      const int width = 30;
      const int filled = static_cast<int>(width * done / std::max<size_t>(1, total_));
      std::snprintf(line, sizeof line, "\r[%s%s] %zu/%zu races  %.1f races/s  %dm %02ds left ",
                    std::string(static_cast<size_t>(filled), '#').c_str(),
                    std::string(static_cast<size_t>(width - filled), '-').c_str(), done, total_,
                    rate, static_cast<int>(left) / 60, static_cast<int>(left) % 60);
      err_ << line << (done == total_ ? "\n" : "") << std::flush;
      return;
    }
    const size_t step = std::max<size_t>(1, total_ / 10);
    if (done % step != 0 && done != total_) return;
    std::snprintf(line, sizeof line, "balance: %zu/%zu races, %.1f races/s, %ds left\n", done,
                  total_, rate, static_cast<int>(left));
    err_ << line << std::flush;
  }

 private:
  std::ostream& err_;
  size_t total_;
  bool terminal_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

bool WriteFile(const fs::path& path, const std::string& text, std::string* error) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    *error = "cannot write '" + path.string() + "'";
    return false;
  }
  return true;
}

// What a job's race came to, from the files it left; a failed race keeps
// its folder for a look.
harness::BalanceRace Collect(const Options& options, const Job& job, CommandIo& io) {
  harness::BalanceRace race = harness::ReadBalanceRace(
      job.level, job.seed, ReadWhole(job.dir / "report.json"), ReadWhole(job.dir / "trace.jsonl"));
  std::error_code ec;
  if (race.result == "Failed") {
    io.err << "stepdash: balance: the race of level " << job.level << " seed " << job.seed
           << " failed; its output is kept in '" << job.dir.string() << "'\n";
  } else if (!options.keepRaces) {
    fs::remove_all(job.dir, ec);
  }
  return race;
}

int RunBalance(const Options& options, CommandIo& io) {
  const fs::path out = *options.out;
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec || !fs::is_directory(out, ec)) {
    io.err << "stepdash: balance: cannot use '" << out.string() << "' for the results\n";
    return 1;
  }
  std::vector<Job> pending;
  for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
    for (int i = 0; i < options.races; ++i) {
      Job job;
      job.level = level;
      job.seed = options.seed + i;
      job.dir = out / "races" / (std::to_string(level) + "_" + std::to_string(job.seed));
      pending.push_back(job);
    }
  }
  const size_t workers = std::min(
      pending.size(), static_cast<size_t>(options.jobs.value_or(
                          static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))));
  Progress progress(io.err, pending.size());
  std::vector<harness::BalanceRace> races;
  std::vector<bool> reported(pending.size(), false);
  io.out.flush();
  io.err.flush();
  std::fflush(stdout);
  std::fflush(stderr);
  // Warm first; a warm-up that leaves a thread behind means cold starts.
  for (const bool warm : {true, false}) {
    int fds[2];
    if (pipe(fds) != 0) {
      io.err << "stepdash: balance: cannot open a pipe: " << std::strerror(errno) << "\n";
      return 1;
    }
    const pid_t starter = fork();
    if (starter == 0) {
      close(fds[0]);
      StartRaces(options, pending, workers, warm, out / "races" / "warm-up", fds[1]);
    }
    close(fds[1]);
    if (starter < 0) {
      close(fds[0]);
      io.err << "stepdash: balance: cannot start the races: " << std::strerror(errno) << "\n";
      return 1;
    }
    uint32_t done = 0;
    while (read(fds[0], &done, sizeof done) == static_cast<ssize_t>(sizeof done)) {
      if (done >= pending.size() || reported[done]) continue;
      reported[done] = true;
      races.push_back(Collect(options, pending[done], io));
      progress.Done(races.size());
    }
    close(fds[0]);
    int status = 0;
    waitpid(starter, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != kColdStartNeeded || !races.empty()) break;
  }
  // Never started: the starter itself failed.
  for (size_t i = 0; i < pending.size(); ++i) {
    if (reported[i]) continue;
    races.push_back(Collect(options, pending[i], io));
    progress.Done(races.size());
  }
  if (!options.keepRaces) fs::remove(out / "races", ec);
  std::string error;

  const std::vector<harness::BalanceLevel> levels = harness::SummariseBalance(races);
  const nlohmann::json settings = {{"levels", {options.firstLevel, options.lastLevel}},
                                   {"racesPerLevel", options.races},
                                   {"seed", options.seed},
                                   {"player", options.opponentsOnly ? "none" : "autopilot"}};
  if (!WriteFile(out / "balance.json", harness::BalanceJson(levels, settings).dump(2) + "\n",
                 &error) ||
      !WriteFile(out / "balance.csv", harness::BalanceCsv(levels), &error) ||
      !harness::DrawBalanceCharts(levels, out.string(), &error)) {
    io.err << "stepdash: balance: " << error << "\n";
    return 1;
  }
  io.out << "balance: " << races.size() << " races over levels " << options.firstLevel << "-"
         << options.lastLevel << "; results in " << out.string() << "\n";
  const bool anyFailed =
      std::any_of(races.begin(), races.end(), [](const auto& r) { return r.result == "Failed"; });
  return anyFailed ? 1 : 0;
}

}  // namespace

CommandRun DeclareBalance(CLI::App& command) {
  auto options = std::make_shared<Options>();
  flags::Custom(
      command, "--levels", "A-B", "a level range such as 1-40 (or one level)",
      [options](const std::string& text) {
        return ParseLevels(text, &options->firstLevel, &options->lastLevel);
      },
      "the levels to play (1-10)");
  flags::Int(command, "--races", options->races, 1, 100000, "races per level (10)");
  flags::Int(
      command, "--jobs", options->jobs, 1, 256,
      "races played at once, each in a worker process of its own (default: the number of cores)");
  flags::Int(command, "--seed", options->seed, 0, 1000000000,
             "the first race's seed; race i of a level uses seed + i (1)");
  flags::Text(command, "--out", options->out, "DIR",
              "where balance.json, balance.csv and the charts go")
      ->required();
  flags::Switch(command, "--opponents-only", options->opponentsOnly,
                "race the opponents alone, the player's racer standing still");
  flags::Number(command, "--max-seconds", options->maxSeconds, 1, 3600,
                "the longest a race may run (120)");
  flags::Switch(command, "--keep-races", options->keepRaces,
                "keep every race's folder (report.json, trace.jsonl, out.txt, err.txt) under "
                "DIR/races/LEVEL_SEED");
  return [options](CommandIo& io) { return RunBalance(*options, io); };
}

}  // namespace app
