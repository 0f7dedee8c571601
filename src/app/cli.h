#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace engine {
class LogSink;
}

namespace app {

/// A wrong combination of flags found once they are read: the command line
/// prints it with the command's usage and exits 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Whole decimal numbers only ("010" is ten, "0x10" no number at all).
bool ParseInt(const std::string& text, long long* value);
/// A finite number.
bool ParseDouble(const std::string& text, double* value);
/// "540x960" -> 540, 960: a picture or window size from 64x64 to 8192x8192.
bool ParseSize(const std::string& text, int* width, int* height);

struct CommandIo {
  std::ostream& out;
  std::ostream& err;
};

/// What a command does once its flags are read; its status is the exit code.
using CommandRun = std::function<int(CommandIo& io)>;

/// One subcommand of `stepdash`: `declare` adds its flags (and any nested
/// subcommands) to its own CLI11 subcommand, filling a value struct the
/// returned run then reads.
struct Command {
  const char* name;
  const char* summary;  // one line for --help
  CommandRun (*declare)(CLI::App& command);
};

const std::vector<Command>& Commands();

/// The flag declarations the commands use, one line each. Numbers are read
/// as decimal and checked against their range; a repeated flag keeps its
/// last value; an empty text is refused. Each returns the CLI11 option for
/// further settings.
namespace flags {

/// A bare flag such as --headless.
CLI::Option* Switch(CLI::App& command, const std::string& name, bool& target,
                    const std::string& help);
/// A whole number from `minimum` to `maximum`.
CLI::Option* Int(CLI::App& command, const std::string& name, std::optional<int>& target,
                 int minimum, int maximum, const std::string& help);
CLI::Option* Int(CLI::App& command, const std::string& name, int& target, int minimum, int maximum,
                 const std::string& help);
/// A number from `minimum` to `maximum`.
CLI::Option* Number(CLI::App& command, const std::string& name, std::optional<double>& target,
                    double minimum, double maximum, const std::string& help);
CLI::Option* Number(CLI::App& command, const std::string& name, double& target, double minimum,
                    double maximum, const std::string& help);
/// A non-empty text; `kind` names it in the usage (FILE, DIR, NAME).
CLI::Option* Text(CLI::App& command, const std::string& name, std::optional<std::string>& target,
                  const std::string& kind, const std::string& help);
/// A value of its own form: `read` stores what the text says and returns
/// false for text it does not take; `expected` completes the message
/// "NAME takes EXPECTED, not 'TEXT'".
CLI::Option* Custom(CLI::App& command, const std::string& name, const std::string& kind,
                    const std::string& expected, std::function<bool(const std::string& text)> read,
                    const std::string& help);

/// "on" or "off"; unset when the flag is not given.
CLI::Option* OnOff(CLI::App& command, const std::string& name, std::optional<bool>& target,
                   const std::string& help);

}  // namespace flags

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

/// Waits a little for writes that another program's lock held back; when
/// they still cannot be saved, says so on the error stream (naming the
/// command) and returns false, so the command can exit non-zero.
bool SaveStore(CommandIo& io, const char* command);

/// The whole command line: global flags, then the subcommand (default: play).
int Run(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace app
