/*
 * Turns argv into one command's run and an exit code. Run() finds the command word, builds a
 * CommandLine in which each entry of Commands() declares its flags on its own CLI11 subcommand,
 * parses, and calls the run which that declaration returned. Apart from Switch, the flag helpers
 * go through Custom(), which turns a refused text into a CLI11 error. Exit code 2 means a bad
 * command line and 1 output that could not be written; otherwise the command's own code is passed
 * on.
 */
#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/storage/key_value_store.h"

namespace app {

namespace {

// Exactly an optional minus sign and digits, with a decimal point and more
// digits where `decimal` allows: no blanks, no '+', no hex, no exponent.
bool IsPlainNumber(const std::string& text, bool decimal) {
  size_t i = text[0] == '-' ? 1 : 0;
  // Counts the current group of digits only and restarts at the point. So "-" and "5." end with
  // zero and are refused, and ".5" fails at the point because no digit came before it.
  size_t digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && decimal && !point && digits > 0) {
      point = true;
      digits = 0;
    } else {
      return false;
    }
  }
  return digits > 0;
}

}  // namespace

bool ParseInt(const std::string& text, long long* value) {
  if (text.empty() || !IsPlainNumber(text, false)) return false;
  // strtoll reports overflow through errno but does not clear it on success, so an old error would
  // refuse a good number. 99999999999999999999 has a plain form and is refused only by this check.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end != text.c_str() + text.size()) return false;
  *value = v;
  return true;
}

bool ParseSize(const std::string& text, int* width, int* height) {
  // Splits at the first x: "540x960x2" leaves "960x2" as the height, and "x960" an empty width,
  // both of which ParseInt refuses.
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  long long w = 0, h = 0;
  if (!ParseInt(text.substr(0, x), &w) || !ParseInt(text.substr(x + 1), &h)) return false;
  // Checked while still long long, so the casts below cannot lose anything.
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

bool ParseDouble(const std::string& text, double* value) {
  if (text.empty() || !IsPlainNumber(text, true)) return false;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // A number of 400 digits has a plain form but overflows a double, which errno and the finite
  // check catch.
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

namespace flags {
namespace {

std::string Shortest(double value) {
  std::ostringstream text;
  // Default stream formatting drops trailing zeros, so a limit of 120.0 reads "120" in the
  // message, not "120.000000" as std::to_string would write it. It keeps six significant digits.
  text << value;
  return text.str();
}

}  // namespace

CLI::Option* Switch(CLI::App& command, const std::string& name, bool& target,
                    const std::string& help) {
  return command.add_flag(name, target, help);
}

CLI::Option* Custom(CLI::App& command, const std::string& name, const std::string& kind,
                    const std::string& expected, std::function<bool(const std::string& text)> read,
                    const std::string& help) {
  // The callback runs during the parse, long after this function has returned, so it holds copies
  // of the name, the message and the reader. Targets that a reader captured by reference must live
  // until the parse is over.
  CLI::Option* option = command.add_option_function<std::string>(
      name,
      [name, expected, read](const std::string& text) {
        // ValidationError is a CLI::ParseError, so Run() prints the message with the help and
        // exits 2.
        if (!read(text))
          throw CLI::ValidationError(name + " takes " + expected + ", not '" + text + "'");
      },
      help);
  // As the hand-written parser did: the last of a repeated flag wins.
  return option->type_name(kind)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

CLI::Option* OnOff(CLI::App& command, const std::string& name, std::optional<bool>& target,
                   const std::string& help) {
  return Custom(
      command, name, "on|off", "on or off",
      [&target](const std::string& text) {
        if (text != "on" && text != "off") return false;
        target = text == "on";
        return true;
      },
      help);
}

namespace {

// Whole numbers and numbers in range, into a plain or an optional target.
template <class Target>
CLI::Option* IntInto(CLI::App& command, const std::string& name, Target& target, int minimum,
                     int maximum, const std::string& help) {
  return Custom(
      command, name, "N",
      "a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum),
      [&target, minimum, maximum](const std::string& text) {
        long long value = 0;
        // The range is compared before narrowing, so 4294967297 is refused rather than wrapping
        // round to 1. Both ends are included, and a refused text leaves the target untouched.
        if (!ParseInt(text, &value) || value < minimum || value > maximum) return false;
        target = static_cast<int>(value);
        return true;
      },
      help);
}

// Target is a double or an optional one; the same assignment fills either, and an optional stays
// empty when the flag is absent.
template <class Target>
CLI::Option* NumberInto(CLI::App& command, const std::string& name, Target& target, double minimum,
                        double maximum, const std::string& help) {
  return Custom(
      command, name, "X", "a number from " + Shortest(minimum) + " to " + Shortest(maximum),
      [&target, minimum, maximum](const std::string& text) {
        double value = 0;
        if (!ParseDouble(text, &value) || value < minimum || value > maximum) return false;
        target = value;
        return true;
      },
      help);
}

}  // namespace

CLI::Option* Int(CLI::App& command, const std::string& name, std::optional<int>& target,
                 int minimum, int maximum, const std::string& help) {
  return IntInto(command, name, target, minimum, maximum, help);
}

CLI::Option* Int(CLI::App& command, const std::string& name, int& target, int minimum, int maximum,
                 const std::string& help) {
  return IntInto(command, name, target, minimum, maximum, help);
}

CLI::Option* Number(CLI::App& command, const std::string& name, std::optional<double>& target,
                    double minimum, double maximum, const std::string& help) {
  return NumberInto(command, name, target, minimum, maximum, help);
}

CLI::Option* Number(CLI::App& command, const std::string& name, double& target, double minimum,
                    double maximum, const std::string& help) {
  return NumberInto(command, name, target, minimum, maximum, help);
}

CLI::Option* Text(CLI::App& command, const std::string& name, std::optional<std::string>& target,
                  const std::string& kind, const std::string& help) {
  return Custom(
      command, name, kind, "a non-empty " + kind,
      [&target](const std::string& text) {
        if (text.empty()) return false;
        target = text;
        return true;
      },
      help);
}

}  // namespace flags

bool SaveStore(CommandIo& io, const char* command) {
  constexpr int kWaitMs = 2000;
  if (engine::KeyValueStore::Flush(kWaitMs)) return true;
  // The count is read after the failed flush, so it covers what is still waiting.
  io.err << "stepdash: " << command << ": " << engine::KeyValueStore::PendingWrites()
         << " changes were not saved: " << engine::KeyValueStore::Path()
         << " stayed locked by another program\n";
  return false;
}

namespace {

// Keeps only a reference to the stream, which must therefore outlive the ScopedErrorLog that
// registers this sink.
class ErrorStreamSink : public engine::LogSink {
 public:
  explicit ErrorStreamSink(std::ostream& err) : err_(err) {}
  void Write(engine::LogLevel level, std::string_view message) override {
    if (level == engine::LogLevel::Info) return;
    err_ << "stepdash: " << engine::LogLevelName(level) << ": " << message << "\n";
  }

 private:
  std::ostream& err_;
};

}  // namespace

ScopedErrorLog::ScopedErrorLog(std::ostream& err) : sink_(std::make_shared<ErrorStreamSink>(err)) {
  engine::Log::AddSink(sink_);
}

ScopedErrorLog::~ScopedErrorLog() { engine::Log::RemoveSink(sink_); }

namespace {

// The command is the first word that is neither a flag nor the value of
// --data-dir; a line without one plays, as a double-click would.
std::optional<std::string> CommandWord(const std::vector<std::string>& words) {
  for (size_t i = 0; i < words.size(); ++i) {
    // Skips the flag and its value: "--data-dir saves race" gives "race", not "saves". Written as
    // "--data-dir=saves" it is one word with a leading dash and is passed over below. Other flags
    // get no such care, so in "--level 5 race" the word found is "5".
    if (words[i] == "--data-dir") {
      ++i;
      continue;
    }
    if (!words[i].empty() && words[i][0] != '-') return words[i];
  }
  return std::nullopt;
}

bool IsCommand(const std::string& word) {
  for (const Command& c : Commands()) {
    if (word == c.name) return true;
  }
  return false;
}

bool AsksForHelp(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (word == "--help" || word == "-h") return true;
  }
  return false;
}

// The whole command line: the global flags on the top, each command on a
// subcommand of its own, whose flags its own file declares.
struct CommandLine {
  CLI::App root{"Stepdash: race down a winding staircase.", "stepdash"};
  // The --data-dir option writes here through a reference taken in the constructor, so a
  // CommandLine must stay where it was built.
  std::optional<std::string> dataDir;
  // The subcommands belong to root; these pointers are good only as long as it lives.
  std::vector<std::pair<CLI::App*, CommandRun>> commands;

  CommandLine() {
    root.get_formatter()->label("Usage", "usage");
    root.get_formatter()->column_width(34);
    // The global flags are taken after the command's name too.
    root.fallthrough();
    root.require_subcommand(1);
    flags::Text(root, "--data-dir", dataDir, "DIR",
                "where the game keeps its data (default: " + engine::Paths::DataDirectory() + ")");
    root.footer(
        "Without a command, stepdash plays. Every command takes --data-dir DIR and its own "
        "--help.");
    for (const Command& c : Commands()) {
      CLI::App* sub = root.add_subcommand(c.name, c.summary);
      // Every command declares its flags on each start, which lets the full help list them all.
      // The returned run is kept beside its subcommand and called only if that one was parsed.
      commands.emplace_back(sub, c.declare(*sub));
    }
  }

  // The help of the command being read, or of the whole line with every
  // command's flags.
  std::string Help() const {
    for (const auto& [sub, run] : commands) {
      // Once a subcommand is parsed, CLI11 hands root.help() on to it, so this is that command's
      // own help. Before a parse, as for an unknown command, none matches and the full help below
      // is used.
      if (sub->parsed()) return root.help();
    }
    return root.help("", CLI::AppFormatMode::All);
  }
};

}  // namespace

int Run(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::vector<std::string> words(argv + 1, argv + argc);
  const std::optional<std::string> named = CommandWord(words);
  // A line of flags alone, such as "--headless", becomes "play --headless". A plain "--help" is
  // left as it is, so that it shows the help of the whole program and not just that of play.
  if (!named && !AsksForHelp(words)) words.insert(words.begin(), "play");
  CommandLine line;
  // Checked before CLI11 sees the line, so the message can name the unknown word itself.
  if (named && !IsCommand(*named)) {
    err << "stepdash: unknown command '" << *named << "'\n\n" << line.Help();
    return 2;
  }
  try {
    // CLI11 takes the words last first.
    std::vector<std::string> reversed(words.rbegin(), words.rend());
    line.root.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // Help requests are ParseErrors too, so their handlers must stand before the general one;
    // otherwise asking for help would print to err and exit 2.
    out << line.Help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    out << line.Help();
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "stepdash: " << e.what() << "\n\n" << line.Help();
    return 2;
  }
  // Set before any run starts, so that the command already finds its data in the chosen directory.
  if (line.dataDir) engine::Paths::SetDataDirectory(*line.dataDir);
  CommandIo io{out, err};
  for (const auto& [sub, run] : line.commands) {
    if (!sub->parsed()) continue;
    try {
      const int code = run(io);
      // A result that never reached its reader is no success: standard
      // output to a full disk fails only here.
      out.flush();
      // This overrides the command's own code, so a run that returned 0 still exits 1 when its
      // text was lost.
      if (!out) {
        err << "stepdash: " << sub->get_name() << ": cannot write the output\n";
        return 1;
      }
      return code;
    } catch (const UsageError& e) {
      // Only a wrong flag combination is handled here; other exceptions from a run pass on to the
      // caller.
      err << "stepdash: " << e.what() << "\n\n" << line.Help();
      return 2;
    }
  }
  // A line without a subcommand already fails in the parse through require_subcommand(1), so this
  // only closes the function.
  return 2;
}

}  // namespace app
