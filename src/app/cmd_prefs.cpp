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

namespace app {
namespace {

// Integers print as they are, strings as JSON strings, so a listing tells
// the string "5" from the integer 5.
std::string FormatValue(const engine::KeyValueEntry& entry) {
  if (entry.kind == engine::KeyValueKind::Int) return std::to_string(entry.intValue);
  return nlohmann::json(entry.stringValue).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

struct Request {
  std::string action;
  std::string key;
  std::string value;
  bool asString = false;
  int number = 0;
};

// Reads the whole command line before the store is touched, so a usage
// error never creates or opens a file.
Request Parse(Args& args) {
  Request request;
  request.asString = args.TakeFlag("--string");
  auto action = args.TakePositional();
  if (!action) throw UsageError("prefs needs an action: list, get, set or delete");
  request.action = *action;
  if (request.action != "list" && request.action != "get" && request.action != "set" &&
      request.action != "delete") {
    throw UsageError("prefs has no action '" + request.action + "' (list, get, set, delete)");
  }
  if (request.asString && request.action != "set") throw UsageError("--string only goes with prefs set");
  if (request.action != "list") {
    auto key = args.TakePositional();
    if (!key) throw UsageError("prefs " + request.action + " needs a KEY");
    request.key = *key;
  }
  if (request.action == "set") {
    auto value = args.TakePositional();
    if (!value) throw UsageError("prefs set needs a KEY and a VALUE");
    request.value = *value;
    long long number = 0;
    if (!request.asString && (!ParseInt(request.value, &number) || number < std::numeric_limits<int>::min() ||
                              number > std::numeric_limits<int>::max())) {
      throw UsageError("prefs set: '" + request.value +
                       "' is not a 32-bit whole number; add --string to store it as a string");
    }
    request.number = static_cast<int>(number);
  }
  args.Finish();
  return request;
}

int Perform(const Request& request, CommandIo& io) {
  using engine::KeyValueStore;
  if (request.action == "list") {
    for (const engine::KeyValueEntry& entry : KeyValueStore::Entries()) {
      io.out << entry.key << '\t' << FormatValue(entry) << '\n';
    }
    return 0;
  }
  if (request.action == "set") {
    bool ok = request.asString ? KeyValueStore::SetString(request.key, request.value)
                               : KeyValueStore::SetInt(request.key, request.number);
    return ok ? 0 : 1;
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

}  // namespace

int RunPrefs(Args& args, CommandIo& io) {
  Request request = Parse(args);

  ScopedErrorLog errorLog(io.err);
  engine::Paths::EnsureDataDirectory();
  // Opened explicitly, so a store left open earlier in the same process
  // (tests run many commands) never answers for another data directory.
  int code = 1;
  if (engine::KeyValueStore::Open(engine::KeyValueStore::DefaultPath())) {
    code = Perform(request, io);
  } else {
    io.err << "stepdash: prefs: cannot use the store at " << engine::KeyValueStore::DefaultPath() << "\n";
  }
  engine::KeyValueStore::Close();
  return code;
}

}  // namespace app
