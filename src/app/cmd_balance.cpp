// The balancing lab: many headless races per level, each its own `stepdash
// race` process with its own data directory, summed up per level as JSON,
// CSV and charts.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/commands.h"
#include "harness/balance_lab.h"

extern char** environ;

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
  pid_t pid = -1;
};

std::string ReadWhole(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Starts `stepdash race` for one job, its output and errors in its folder.
bool Start(const std::string& self, const Options& options, Job& job, std::string* error) {
  std::error_code ec;
  fs::create_directories(job.dir, ec);
  if (ec) {
    *error = "cannot create '" + job.dir.string() + "': " + ec.message();
    return false;
  }
  std::vector<std::string> args = {self,
                                   "--data-dir",
                                   job.dir.string(),
                                   "race",
                                   "--headless",
                                   options.opponentsOnly ? "--opponents-only" : "--autopilot",
                                   "--level",
                                   std::to_string(job.level),
                                   "--seed",
                                   std::to_string(job.seed),
                                   "--max-seconds",
                                   std::to_string(options.maxSeconds),
                                   "--report",
                                   (job.dir / "report.json").string(),
                                   "--trace",
                                   (job.dir / "trace.jsonl").string()};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string outPath = (job.dir / "out.txt").string();
  const std::string errPath = (job.dir / "err.txt").string();
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int spawned = posix_spawn(&job.pid, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    *error = "cannot start a race: " + std::string(std::strerror(spawned));
    return false;
  }
  return true;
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

int RunBalance(const Options& options, CommandIo& io) {
  const fs::path out = *options.out;
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec || !fs::is_directory(out, ec)) {
    io.err << "stepdash: balance: cannot use '" << out.string() << "' for the results\n";
    return 1;
  }
  const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
  if (ec) {
    io.err << "stepdash: balance: cannot find the stepdash program to run races with\n";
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
  const size_t jobs = static_cast<size_t>(
      options.jobs.value_or(static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))));
  Progress progress(io.err, pending.size());
  std::vector<Job> running;
  std::vector<harness::BalanceRace> races;
  size_t next = 0;
  std::string error;
  while (next < pending.size() || !running.empty()) {
    while (next < pending.size() && running.size() < jobs) {
      if (!Start(self, options, pending[next], &error)) {
        io.err << "stepdash: balance: " << error << "\n";
        for (const Job& job : running) waitpid(job.pid, nullptr, 0);
        return 1;
      }
      running.push_back(pending[next++]);
    }
    int status = 0;
    const pid_t done = waitpid(-1, &status, 0);
    if (done < 0) break;
    auto it = std::find_if(running.begin(), running.end(),
                           [done](const Job& job) { return job.pid == done; });
    if (it == running.end()) continue;
    harness::BalanceRace race =
        harness::ReadBalanceRace(it->level, it->seed, ReadWhole(it->dir / "report.json"),
                                 ReadWhole(it->dir / "trace.jsonl"));
    if (race.result == "Failed") {
      io.err << "stepdash: balance: the race of level " << it->level << " seed " << it->seed
             << " failed; its output is kept in '" << it->dir.string() << "'\n";
    } else {
      fs::remove_all(it->dir, ec);
    }
    races.push_back(std::move(race));
    running.erase(it);
    progress.Done(races.size());
  }
  fs::remove(out / "races", ec);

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
  flags::Int(command, "--jobs", options->jobs, 1, 256,
             "races played at once, each its own process (default: the number of cores)");
  flags::Int(command, "--seed", options->seed, 0, 1000000000,
             "the first race's seed; race i of a level uses seed + i (1)");
  flags::Text(command, "--out", options->out, "DIR",
              "where balance.json, balance.csv and the charts go")
      ->required();
  flags::Switch(command, "--opponents-only", options->opponentsOnly,
                "race the opponents alone, the player's racer standing still");
  flags::Number(command, "--max-seconds", options->maxSeconds, 1, 3600,
                "the longest a race may run (120)");
  return [options](CommandIo& io) { return RunBalance(*options, io); };
}

}  // namespace app
