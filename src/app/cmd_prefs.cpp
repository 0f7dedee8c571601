#include <CLI/CLI.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/commands.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/storage/key_value_store.h"
#include "harness/headless_session.h"

namespace app {
namespace {

// Integers print as they are, strings as JSON strings, so a listing tells
// the string "5" from the integer 5.
std::string FormatValue(const engine::KeyValueEntry& entry) {
  if (entry.kind == engine::KeyValueKind::Int) return std::to_string(entry.intValue);
  return nlohmann::json(entry.stringValue)
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Keys print as they are, unless they hold what would break the listing
// (a tab, a line break, any control character) or could be mistaken for a
// quoted one: those print as JSON strings, so each entry stays one line.
std::string FormatKey(const std::string& key) {
  bool plain = !key.empty() && key.front() != '"';
  for (const char c : key) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) plain = false;
  }
  if (plain) return key;
  return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

struct Request {
  std::string action;
  std::string key;
  std::string value;
  bool asString = false;
  int number = 0;
};

// Whole 32-bit numbers, negative ones too ("prefs set Key -5").
bool ParseStoredInt(const std::string& text, int* number) {
  long long value = 0;
  if (!ParseInt(text, &value) || value < std::numeric_limits<int>::min() ||
      value > std::numeric_limits<int>::max()) {
    return false;
  }
  *number = static_cast<int>(value);
  return true;
}

// The whole command line is read before the store is touched, so a usage
// error never creates or opens a file.
void Declare(CLI::App& command, Request& request) {
  command.require_subcommand(1);
  command.add_subcommand("list", "every stored key and its value, a string in quotes");
  CLI::App* get = command.add_subcommand("get", "the value stored under KEY");
  get->add_option("KEY", request.key, "the key")->required();
  CLI::App* set = command.add_subcommand(
      "set", "store VALUE under KEY: a whole number, or a string with --string");
  set->add_option("KEY", request.key, "the key")->required();
  set->add_option("VALUE", request.value, "the value")->required();
  flags::Switch(*set, "--string", request.asString, "store VALUE as a string");
  CLI::App* remove = command.add_subcommand("delete", "forget KEY");
  remove->add_option("KEY", request.key, "the key")->required();
}

// The action named, and a number where one is stored.
void Finish(const CLI::App& command, Request& request) {
  for (const CLI::App* action : command.get_subcommands()) request.action = action->get_name();
  if (request.key.empty() && request.action != "list") {
    throw UsageError("prefs " + request.action + ": the key must not be empty");
  }
  if (request.action == "set" && !request.asString &&
      !ParseStoredInt(request.value, &request.number)) {
    throw UsageError("prefs set: '" + request.value +
                     "' is not a 32-bit whole number; add --string to store it as a string");
  }
}

int Perform(const Request& request, CommandIo& io) {
  using engine::KeyValueStore;
  if (request.action == "list") {
    for (const engine::KeyValueEntry& entry : KeyValueStore::Entries()) {
      io.out << FormatKey(entry.key) << '\t' << FormatValue(entry) << '\n';
    }
    return 0;
  }
  if (request.action == "set") {
    const bool saved = request.asString ? KeyValueStore::SetString(request.key, request.value)
                                        : KeyValueStore::SetInt(request.key, request.number);
    // A write another program's lock held back still counts once it lands.
    return saved || (KeyValueStore::PendingWrites() > 0 && SaveStore(io, "prefs set")) ? 0 : 1;
  }
  std::optional<engine::KeyValueEntry> entry = KeyValueStore::Find(request.key);
  if (!entry) {
    io.err << "stepdash: prefs " << request.action << ": no key '" << request.key << "' in "
           << KeyValueStore::Path() << "\n";
    return 1;
  }
  if (request.action == "get") {
    io.out << FormatValue(*entry) << '\n';
    return 0;
  }
  return KeyValueStore::DeleteKey(request.key) ? 0 : 1;
}

int RunPrefs(const Request& request, CommandIo& io) {
  ScopedErrorLog errorLog(io.err);
  std::string folderError;
  if (!engine::Paths::EnsureDataDirectory(&folderError)) {
    // A store in memory would answer and then forget: say why and stop.
    io.err << "stepdash: prefs: cannot use the data directory " << engine::Paths::DataDirectory()
           << " (" << folderError << ")\n";
    return 1;
  }
  // The session makes the data directory and closes the store at the end.
  const harness::HeadlessSession session(harness::SessionOptions{});
  // Opened explicitly, so a store left open earlier in the same process
  // (tests run many commands) never answers for another data directory.
  if (!engine::KeyValueStore::Open(engine::KeyValueStore::DefaultPath())) {
    io.err << "stepdash: prefs: cannot use the store at " << engine::KeyValueStore::DefaultPath()
           << "\n";
    return 1;
  }
  return Perform(request, io);
}

}  // namespace

CommandRun DeclarePrefs(CLI::App& command) {
  auto request = std::make_shared<Request>();
  Declare(command, *request);
  CLI::App* prefs = &command;
  return [request, prefs](CommandIo& io) {
    Finish(*prefs, *request);
    return RunPrefs(*request, io);
  };
}

}  // namespace app
