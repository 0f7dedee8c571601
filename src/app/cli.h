#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class LogSink;
}

namespace app {

/// A wrong flag or argument: the command line prints usage and exits 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The arguments of one subcommand. Commands take what they know; whatever
/// is left when `Finish` is called is an unknown flag.
class Args {
 public:
  explicit Args(std::vector<std::string> args) : args_(std::move(args)) {}

  /// A bare flag such as --headless.
  bool TakeFlag(const std::string& name);
  /// A flag with a value: "--level 3" or "--level=3".
  std::optional<std::string> TakeValue(const std::string& name);
  std::optional<int> TakeInt(const std::string& name, int minimum, int maximum);
  std::optional<double> TakeDouble(const std::string& name, double minimum, double maximum);
  /// The next argument that is not a flag.
  std::optional<std::string> TakePositional();
  /// Throws UsageError naming the first argument nobody took.
  void Finish() const;
  bool Empty() const;

 private:
  std::vector<std::string> args_;
  std::vector<bool> taken_ = std::vector<bool>(args_.size(), false);
};

bool ParseInt(const std::string& text, long long* value);
bool ParseDouble(const std::string& text, double* value);

struct CommandIo {
  std::ostream& out;
  std::ostream& err;
};

/// One subcommand of `stepdash`.
struct Command {
  const char* name;
  const char* usage;    // "course [--level N] [--json]"
  const char* summary;  // one line for --help
  int (*run)(Args& args, CommandIo& io);
};

const std::vector<Command>& Commands();

/// While it lives, the log's warnings and errors go to a command's error
/// stream ("stepdash: warning: ..."), so its output stream carries nothing
/// but the command's result.
class ScopedErrorLog {
 public:
  explicit ScopedErrorLog(std::ostream& err);
  ~ScopedErrorLog();
  ScopedErrorLog(const ScopedErrorLog&) = delete;
  ScopedErrorLog& operator=(const ScopedErrorLog&) = delete;

 private:
  std::shared_ptr<engine::LogSink> sink_;
};

/// The whole command line: global flags, then the subcommand (default: play).
int Run(int argc, char** argv, std::ostream& out, std::ostream& err);
void PrintUsage(std::ostream& stream);

}  // namespace app
