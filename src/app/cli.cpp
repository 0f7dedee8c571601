#include "app/cli.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "engine/core/log.h"
#include "engine/platform/paths.h"

namespace app {

bool ParseInt(const std::string& text, long long* value) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end != text.c_str() + text.size()) return false;
  *value = v;
  return true;
}

bool ParseDouble(const std::string& text, double* value) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

bool Args::TakeFlag(const std::string& name) {
  bool found = false;
  for (size_t i = 0; i < args_.size(); ++i) {
    if (!taken_[i] && args_[i] == name) {
      taken_[i] = true;
      found = true;
    }
  }
  return found;
}

std::optional<std::string> Args::TakeValue(const std::string& name) {
  std::optional<std::string> value;
  for (size_t i = 0; i < args_.size(); ++i) {
    if (taken_[i]) continue;
    if (args_[i] == name) {
      if (i + 1 >= args_.size() || taken_[i + 1]) throw UsageError(name + " needs a value");
      taken_[i] = taken_[i + 1] = true;
      value = args_[i + 1];
      ++i;
    } else if (args_[i].rfind(name + "=", 0) == 0) {
      taken_[i] = true;
      value = args_[i].substr(name.size() + 1);
    }
  }
  return value;
}

std::optional<int> Args::TakeInt(const std::string& name, int minimum, int maximum) {
  auto text = TakeValue(name);
  if (!text) return std::nullopt;
  long long v = 0;
  if (!ParseInt(*text, &v) || v < minimum || v > maximum) {
    throw UsageError(name + " takes a whole number from " + std::to_string(minimum) + " to " +
                     std::to_string(maximum) + ", not '" + *text + "'");
  }
  return static_cast<int>(v);
}

std::optional<double> Args::TakeDouble(const std::string& name, double minimum, double maximum) {
  auto text = TakeValue(name);
  if (!text) return std::nullopt;
  double v = 0;
  if (!ParseDouble(*text, &v) || v < minimum || v > maximum) {
    throw UsageError(name + " takes a number from " + std::to_string(minimum) + " to " + std::to_string(maximum) +
                     ", not '" + *text + "'");
  }
  return v;
}

std::optional<std::string> Args::TakePositional() {
  for (size_t i = 0; i < args_.size(); ++i) {
    if (taken_[i]) continue;
    // A negative number is a value ("prefs set Key -5"), not a flag.
    double number = 0;
    bool isNumber = ParseDouble(args_[i], &number);
    if (args_[i].size() > 1 && args_[i][0] == '-' && args_[i] != "--" && !isNumber) return std::nullopt;
    taken_[i] = true;
    return args_[i];
  }
  return std::nullopt;
}

void Args::Finish() const {
  for (size_t i = 0; i < args_.size(); ++i) {
    if (taken_[i]) continue;
    if (!args_[i].empty() && args_[i][0] == '-') throw UsageError("unknown flag '" + args_[i] + "'");
    throw UsageError("unexpected argument '" + args_[i] + "'");
  }
}

bool Args::Empty() const {
  for (bool t : taken_) {
    if (!t) return false;
  }
  return true;
}

namespace {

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

void PrintUsage(std::ostream& stream) {
  stream << "Stepdash: race down a winding staircase.\n\n"
            "usage: stepdash [--data-dir DIR] [COMMAND] [FLAGS]\n\n"
            "commands:\n";
  for (const Command& c : Commands()) {
    stream << "  " << c.usage << "\n      " << c.summary << "\n";
  }
  stream << "\nevery command accepts:\n"
            "  --data-dir DIR   where the game keeps its data (default: "
         << engine::Paths::DataDirectory()
         << ")\n"
            "  --help           this text\n";
}

int Run(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::vector<std::string> all(argv + 1, argv + argc);
  std::string name = "play";
  size_t first = 0;
  // The subcommand is the first argument that is not a flag or a flag's value.
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] == "--data-dir") {
      ++i;
      continue;
    }
    if (!all[i].empty() && all[i][0] != '-') {
      name = all[i];
      first = i;
      all.erase(all.begin() + static_cast<long>(first));
      break;
    }
  }
  (void)first;

  const Command* command = nullptr;
  for (const Command& c : Commands()) {
    if (name == c.name) command = &c;
  }
  Args args(all);
  try {
    if (args.TakeFlag("--help") || args.TakeFlag("-h")) {
      PrintUsage(out);
      return 0;
    }
    if (!command) throw UsageError("unknown command '" + name + "'");
    if (auto dir = args.TakeValue("--data-dir")) {
      if (dir->empty()) throw UsageError("--data-dir needs a folder");
      engine::Paths::SetDataDirectory(*dir);
    }
    CommandIo io{out, err};
    return command->run(args, io);
  } catch (const UsageError& e) {
    err << "stepdash: " << e.what() << "\n\n";
    PrintUsage(err);
    return 2;
  }
}

}  // namespace app
