/*
 * Keeps one process-wide database behind a mutex and forwards each static call to it. A call locks
 * the shared state, and most calls then go through a helper that opens the file at need, or
 * reopens it when the data directory has changed. A path given explicitly stays in use until the
 * next Open or Close. Path, IsOpen, PendingWrites and Flush only look at what is already open.
 */
#include "engine/storage/key_value_store.h"

#include <limits>
#include <memory>
#include <mutex>

#include "engine/core/log.h"
#include "engine/platform/paths.h"

namespace engine {
namespace {

struct StoreState {
  std::mutex mutex;
  // Null while closed; the mutex guards this pointer and the two fields below as well as the calls
  // made on the database.
  std::unique_ptr<KeyValueDatabase> database;
  // Opened by first use rather than by Open(): such a store follows the
  // data directory when --data-dir or a test moves it.
  bool followsDataDirectory = false;
  // The directory the current file was opened in, compared with the live one on each access; it
  // counts only while followsDataDirectory is true.
  std::string dataDirectory;
};

// A function-local static is built on the first call, and its initialisation is thread-safe, so
// early callers need no set-up step.
StoreState& State() {
  static StoreState state;
  return state;
}

std::string PathIn(const std::string& directory) {
  return directory + "/" + KeyValueStore::kFileName;
}

// The caller must hold state.mutex, and the reference is good only until it is released, since
// another thread may then replace the database. Example: opened under "a", and the data directory
// becomes "b": the next access closes a/store.sqlite3 and opens b/store.sqlite3.
KeyValueDatabase& Database(StoreState& state) {
  if (state.database && state.followsDataDirectory &&
      state.dataDirectory != Paths::DataDirectory()) {
    state.database.reset();
  }
  if (!state.database) {
    std::string error;
    // A failure here only warns: the database is still constructed and falls back to memory if it
    // can write no file.
    if (!Paths::EnsureDataDirectory(&error)) {
      Log::Warning("KeyValueStore : Open : cannot create " + Paths::DataDirectory() + " (" + error +
                   ")");
    }
    state.followsDataDirectory = true;
    state.dataDirectory = Paths::DataDirectory();
    state.database = std::make_unique<KeyValueDatabase>(PathIn(state.dataDirectory));
  }
  return *state.database;
}

}  // namespace

std::string KeyValueStore::DefaultPath() { return PathIn(Paths::DataDirectory()); }

bool KeyValueStore::Open(const std::string& path) {
  StoreState& state = State();
  std::lock_guard lock(state.mutex);
  // The old connection goes first, so that reopening the same path never has two connections on
  // one file.
  state.database.reset();
  state.followsDataDirectory = false;
  state.database = std::make_unique<KeyValueDatabase>(path);
  return state.database->IsPersistent();
}

void KeyValueStore::Close() {
  StoreState& state = State();
  std::lock_guard lock(state.mutex);
  state.database.reset();
  state.followsDataDirectory = false;
}

bool KeyValueStore::IsOpen() {
  StoreState& state = State();
  std::lock_guard lock(state.mutex);
  return state.database != nullptr;
}

bool KeyValueStore::IsPersistent() {
  StoreState& state = State();
  std::lock_guard lock(state.mutex);
  return Database(state).IsPersistent();
}

std::string KeyValueStore::Path() {
  StoreState& state = State();
  std::lock_guard lock(state.mutex);
  return state.database ? state.database->Path() : std::string();
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
  StoreState& state = State();
  std::lock_guard lock(state.mutex);
  const std::optional<std::int64_t> value = Database(state).ReadInt(key);
  if (!value) return defaultValue;
  // Values are stored as 64 bits: 3000000000 reads back intact but does not fit a 32-bit int, so
  // the caller gets defaultValue.
  if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    // Only a hand-edited file holds such a value; the game must not wrap it.
    Log::Warning("KeyValueStore : GetInt : " + std::string(key) + " holds " +
                 std::to_string(*value) + ", beyond a 32-bit integer; using the default");
    return defaultValue;
  }
  return static_cast<int>(*value);
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
  StoreState& state = State();
  std::lock_guard lock(state.mutex);
  return Database(state).WriteInt(key, value);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
  StoreState& state = State();
  std::lock_guard lock(state.mutex);
  std::optional<KeyValueEntry> entry = Database(state).Read(key);
  if (!entry || entry->kind != KeyValueKind::String) return std::string(defaultValue);
  // The entry is a local about to die, so its text is moved out rather than copied.
  return std::move(entry->stringValue);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  StoreState& state = State();
  std::lock_guard lock(state.mutex);
  return Database(state).WriteString(key, value);
}

bool KeyValueStore::HasKey(std::string_view key) {
  StoreState& state = State();
  std::lock_guard lock(state.mutex);
  return Database(state).Contains(key);
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  StoreState& state = State();
  std::lock_guard lock(state.mutex);
  return Database(state).Delete(key);
}

bool KeyValueStore::DeleteAll() {
  StoreState& state = State();
  std::lock_guard lock(state.mutex);
  return Database(state).DeleteAll();
}

std::optional<KeyValueEntry> KeyValueStore::Find(std::string_view key) {
  StoreState& state = State();
  std::lock_guard lock(state.mutex);
  return Database(state).Read(key);
}

size_t KeyValueStore::PendingWrites() {
  StoreState& state = State();
  std::lock_guard lock(state.mutex);
  return state.database ? state.database->PendingWrites() : 0;
}

bool KeyValueStore::Flush(int waitMs) {
  StoreState& state = State();
  std::lock_guard lock(state.mutex);
  // A closed store has nothing waiting, so this answers true without opening a file.
  return !state.database || state.database->Flush(waitMs);
}

std::vector<std::string> KeyValueStore::Keys() {
  std::vector<std::string> keys;
  // Entries takes the lock itself; locking here too would deadlock, as std::mutex is not
  // recursive.
  for (KeyValueEntry& entry : Entries()) keys.push_back(std::move(entry.key));
  return keys;
}

std::vector<KeyValueEntry> KeyValueStore::Entries() {
  StoreState& state = State();
  std::lock_guard lock(state.mutex);
  return Database(state).Entries();
}

}  // namespace engine
