#include "engine/storage/key_value_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/sqlite_memory.h"

namespace engine {
namespace {

// Marks the file as ours, so a database of anything else found under the
// store's name is recognised as foreign rather than read as ours.
constexpr int kApplicationId = 0x53745064;  // "StPd"
constexpr int kSchemaVersion = 1;
// Opening checks the whole file once and may wait for another program's
// write; after that the main thread never waits more than a few milliseconds.
constexpr int kOpenBusyTimeoutMs = 5000;
constexpr int kWriteBusyTimeoutMs = 3;
// What is still pending when the store closes gets this long.
constexpr int kCloseFlushMs = 2000;
constexpr const char* kMemory = ":memory:";

bool IsDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &parts);
  return text;
}

bool Exists(const std::string& file) {
  std::error_code ec;
  return std::filesystem::exists(file, ec);
}

int Bind(sqlite3_stmt* statement, int index, std::string_view text) {
  if (text.size() > static_cast<size_t>(INT_MAX)) return SQLITE_TOOBIG;
  // The statement is stepped and reset before the string can go away.
  return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                           SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  int size = sqlite3_column_bytes(statement, column);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

// Reads one entry from a row of (key, value); false for a value of a kind
// the store never writes (someone edited the file by hand).
bool ReadRow(sqlite3_stmt* statement, KeyValueEntry* entry) {
  entry->key = ColumnText(statement, 0);
  switch (sqlite3_column_type(statement, 1)) {
    case SQLITE_INTEGER:
      entry->kind = KeyValueKind::Int;
      entry->intValue = sqlite3_column_int64(statement, 1);
      entry->stringValue.clear();
      return true;
    case SQLITE_TEXT:
      entry->kind = KeyValueKind::String;
      entry->intValue = 0;
      entry->stringValue = ColumnText(statement, 1);
      return true;
    default:
      return false;
  }
}

}  // namespace

KeyValueDatabase::KeyValueDatabase(const std::string& path) : path_(path) {
  // Before SQLite starts: the store's writes then recycle SQLite's memory.
  SqliteMemory::Install();
  std::string reason;
  OpenResult result = path_ == kMemory ? OpenResult::Failed : TryOpen(path_, &reason);
  if (result == OpenResult::Damaged) {
    std::string damage = reason;
    if (SetAside(&reason)) {
      Log::Warning("KeyValueStore : Open : " + path_ + " is damaged (" + damage +
                   "); set aside as " + setAsidePath_ + " and started a fresh store");
      result = TryOpen(path_, &reason);
      if (result == OpenResult::Damaged) result = OpenResult::Failed;
    } else {
      reason = damage + "; and it cannot be set aside: " + reason;
      result = OpenResult::Failed;
    }
  }
  if (result == OpenResult::Ok) {
    persistent_ = true;
    return;
  }
  CloseConnection();
  if (path_ != kMemory) {
    Log::Error("KeyValueStore : Open : cannot use " + path_ + " (" + reason +
               "); values are kept in memory for this session only");
  }
  if (TryOpen(kMemory, &reason) != OpenResult::Ok) {
    CloseConnection();
    Log::Error("KeyValueStore : Open : not even an in-memory store could start (" + reason + ")");
  }
}

KeyValueDatabase::~KeyValueDatabase() {
  if (!pending_.empty() && !Flush(kCloseFlushMs)) {
    Log::Error("KeyValueStore : Close : " + std::to_string(pending_.size()) + " writes to " +
               path_ + " could not be saved: the file stayed locked by another program");
  }
  CloseConnection();
}

KeyValueDatabase::OpenResult KeyValueDatabase::TryOpen(const std::string& file,
                                                       std::string* reason) {
  CloseConnection();
  int rc =
      sqlite3_open_v2(file.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    *reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    CloseConnection();
    return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  // The prefs command and the game may touch the file at the same moment.
  sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    *reason = "the file is read-only";
    return OpenResult::Failed;
  }

  bool damaged = false;
  if (!CheckAndPrepareSchema(reason, &damaged))
    return damaged ? OpenResult::Damaged : OpenResult::Failed;
  if (!PrepareStatements(reason, &damaged))
    return damaged ? OpenResult::Damaged : OpenResult::Failed;
  sqlite3_busy_timeout(db_, kWriteBusyTimeoutMs);
  return OpenResult::Ok;
}

bool KeyValueDatabase::CheckAndPrepareSchema(std::string* reason, bool* damaged) {
  // Reading the header and walking the pages is where a file of random
  // bytes or torn pages shows itself, before the game trusts a single value.
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  if (rc != SQLITE_ROW) {
    *reason = sqlite3_errmsg(db_);
    *damaged = IsDamageCode(rc);
    sqlite3_finalize(check);
    return false;
  }
  std::string verdict = ColumnText(check, 0);
  sqlite3_finalize(check);
  if (verdict != "ok") {
    *reason = "quick check: " + verdict;
    *damaged = true;
    return false;
  }

  int applicationId = 0;
  int version = 0;
  int objects = 0;
  const char* facts =
      "SELECT (SELECT application_id FROM pragma_application_id), (SELECT user_version FROM "
      "pragma_user_version), "
      "(SELECT count(*) FROM sqlite_master)";
  sqlite3_stmt* read = nullptr;
  rc = sqlite3_prepare_v2(db_, facts, -1, &read, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(read);
  if (rc != SQLITE_ROW) {
    *reason = sqlite3_errmsg(db_);
    *damaged = IsDamageCode(rc);
    sqlite3_finalize(read);
    return false;
  }
  applicationId = sqlite3_column_int(read, 0);
  version = sqlite3_column_int(read, 1);
  objects = sqlite3_column_int(read, 2);
  sqlite3_finalize(read);

  bool fresh = applicationId == 0 && version == 0 && objects == 0;
  if (!fresh && (applicationId != kApplicationId || version != kSchemaVersion)) {
    *reason = "not a key-value store of this game";
    *damaged = true;
    return false;
  }

  // WAL with full syncs: a commit is on disk when the write returns, and a
  // kill mid-write leaves the last committed state readable.
  if (!Execute("PRAGMA journal_mode=WAL", reason) || !Execute("PRAGMA synchronous=FULL", reason))
    return false;

  if (fresh) {
    // Two processes may start on an empty file together; the immediate
    // transaction makes one of them wait, and both write the same schema.
    std::string create =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
        "WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) + ";PRAGMA user_version=" + std::to_string(kSchemaVersion) +
        ";COMMIT;";
    if (!Execute(create.c_str(), reason)) {
      Execute("ROLLBACK", nullptr);
      return false;
    }
  }
  return true;
}

bool KeyValueDatabase::PrepareStatements(std::string* reason, bool* damaged) {
  struct Statement {
    sqlite3_stmt** slot;
    const char* sql;
  };
  const Statement statements[] = {
      {&read_, "SELECT key, value FROM entries WHERE key = ?1"},
      {&write_,
       "INSERT INTO entries (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
       "excluded.value"},
      {&delete_, "DELETE FROM entries WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM entries"},
      {&list_, "SELECT key, value FROM entries ORDER BY key"},
  };
  for (const Statement& s : statements) {
    int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
    if (rc != SQLITE_OK) {
      // A plain error means the table is missing or has other columns: the
      // schema is not ours, though the file claims to be.
      *reason = sqlite3_errmsg(db_);
      *damaged = (rc & 0xff) == SQLITE_ERROR || IsDamageCode(rc);
      return false;
    }
  }
  return true;
}

bool KeyValueDatabase::Execute(const char* sql, std::string* reason) {
  char* message = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK && reason) *reason = message ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  return rc == SQLITE_OK;
}

void KeyValueDatabase::CloseConnection() {
  for (sqlite3_stmt** slot : {&read_, &write_, &delete_, &deleteAll_, &list_}) {
    sqlite3_finalize(*slot);
    *slot = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool KeyValueDatabase::SetAside(std::string* reason) {
  CloseConnection();
  std::string stamp = path_ + ".damaged-" + UtcStamp();
  std::string aside = stamp;
  for (int n = 2; Exists(aside); ++n) aside = stamp + "-" + std::to_string(n);

  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    *reason = ec.message();
    return false;
  }
  // The journal files belong to the damaged file; left behind they would be
  // replayed into the fresh one.
  for (const char* suffix : {"-wal", "-journal"}) {
    if (Exists(path_ + suffix)) std::filesystem::rename(path_ + suffix, aside + suffix, ec);
  }
  std::filesystem::remove(path_ + "-shm", ec);
  setAsidePath_ = aside;
  return true;
}

KeyValueDatabase::StepResult KeyValueDatabase::Step(sqlite3_stmt* statement, const char* operation,
                                                    std::string_view key) {
  const int rc = sqlite3_step(statement);
  StepResult result = StepResult::Done;
  if (rc != SQLITE_DONE) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
      result = StepResult::Busy;
    } else {
      result = StepResult::Failed;
      Log::Error(std::string("KeyValueStore : ") + operation + " : " + std::string(key) + " : " +
                 sqlite3_errmsg(db_));
    }
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
}

KeyValueDatabase::StepResult KeyValueDatabase::Apply(const Write& write) {
  switch (write.operation) {
    case Operation::Write:
      Bind(write_, 1, write.key);
      if (write.kind == KeyValueKind::Int) {
        sqlite3_bind_int64(write_, 2, write.intValue);
        return Step(write_, "SetInt", write.key);
      }
      Bind(write_, 2, write.stringValue);
      return Step(write_, "SetString", write.key);
    case Operation::Delete:
      Bind(delete_, 1, write.key);
      return Step(delete_, "DeleteKey", write.key);
    case Operation::DeleteAll:
      return Step(deleteAll_, "DeleteAll", "*");
  }
  return StepResult::Failed;
}

KeyValueDatabase::Write KeyValueDatabase::ViewOf(const PendingWrite& pending) {
  const KeyValueEntry& e = pending.entry;
  return Write{pending.operation, e.key, e.kind, e.intValue, e.stringValue};
}

bool KeyValueDatabase::Submit(const Write& write) {
  if (!db_) return false;
  const auto keep = [&] {
    PendingWrite pending;
    pending.operation = write.operation;
    pending.entry.key = std::string(write.key);
    pending.entry.kind = write.kind;
    pending.entry.intValue = write.intValue;
    pending.entry.stringValue = std::string(write.stringValue);
    pending_.push_back(std::move(pending));
  };
  if (pending_.empty()) {
    const StepResult result = Apply(write);
    if (result != StepResult::Busy) return result == StepResult::Done;
    Log::Warning("KeyValueStore : Write : " + path_ +
                 " is locked by another program; writes wait in memory and are retried in order");
    keep();
    return false;
  }
  // Behind older writes: saved only once the whole queue has gone through.
  keep();
  return Flush(0);
}

void KeyValueDatabase::SetBusyTimeout(int ms) {
  if (db_) sqlite3_busy_timeout(db_, ms);
}

bool KeyValueDatabase::Flush(int waitMs) {
  if (!db_ || pending_.empty()) return pending_.empty();
  SetBusyTimeout(waitMs > 0 ? waitMs : kWriteBusyTimeoutMs);
  while (!pending_.empty()) {
    const StepResult result = Apply(ViewOf(pending_.front()));
    if (result == StepResult::Busy) break;
    // A write that fails for another reason (a full disk) is logged by Step
    // and dropped: retrying it would hold every later write back for ever.
    pending_.pop_front();
  }
  SetBusyTimeout(kWriteBusyTimeoutMs);
  if (pending_.empty()) Log::Info("KeyValueStore : Flush : the writes that waited are saved");
  return pending_.empty();
}

bool KeyValueDatabase::WriteInt(std::string_view key, std::int64_t value) {
  return Submit(Write{Operation::Write, key, KeyValueKind::Int, value, {}});
}

bool KeyValueDatabase::WriteString(std::string_view key, std::string_view value) {
  return Submit(Write{Operation::Write, key, KeyValueKind::String, 0, value});
}

KeyValueDatabase::Found KeyValueDatabase::Lookup(std::string_view key, KeyValueKind* kind,
                                                 std::int64_t* intValue, std::string* stringValue) {
  if (!db_) return Found::Nothing;
  // The newest pending write of the key (or a pending delete of all) wins.
  for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
    if (it->operation == Operation::DeleteAll) return Found::Nothing;
    if (it->entry.key != key) continue;
    if (it->operation == Operation::Delete) return Found::Nothing;
    *kind = it->entry.kind;
    *intValue = it->entry.intValue;
    if (stringValue) *stringValue = it->entry.stringValue;
    return Found::Value;
  }
  Found found = Found::Nothing;
  Bind(read_, 1, key);
  const int rc = sqlite3_step(read_);
  if (rc == SQLITE_ROW) {
    found = Found::Value;
    switch (sqlite3_column_type(read_, 1)) {
      case SQLITE_INTEGER:
        *kind = KeyValueKind::Int;
        *intValue = sqlite3_column_int64(read_, 1);
        if (stringValue) stringValue->clear();
        break;
      case SQLITE_TEXT:
        *kind = KeyValueKind::String;
        *intValue = 0;
        if (stringValue) *stringValue = ColumnText(read_, 1);
        break;
      default:
        // A value of a kind the store never writes (the file was edited).
        found = Found::Unreadable;
        break;
    }
  } else if (rc != SQLITE_DONE) {
    Log::Error("KeyValueStore : Get : " + std::string(key) + " : " + sqlite3_errmsg(db_));
  }
  sqlite3_reset(read_);
  sqlite3_clear_bindings(read_);
  return found;
}

std::optional<KeyValueEntry> KeyValueDatabase::Read(std::string_view key) {
  KeyValueEntry entry;
  if (Lookup(key, &entry.kind, &entry.intValue, &entry.stringValue) != Found::Value)
    return std::nullopt;
  entry.key = std::string(key);
  return entry;
}

std::optional<std::int64_t> KeyValueDatabase::ReadInt(std::string_view key) {
  KeyValueKind kind = KeyValueKind::Int;
  std::int64_t value = 0;
  if (Lookup(key, &kind, &value, nullptr) != Found::Value || kind != KeyValueKind::Int)
    return std::nullopt;
  return value;
}

bool KeyValueDatabase::Contains(std::string_view key) {
  KeyValueKind kind = KeyValueKind::Int;
  std::int64_t value = 0;
  return Lookup(key, &kind, &value, nullptr) == Found::Value;
}

bool KeyValueDatabase::Delete(std::string_view key) {
  return Submit(Write{Operation::Delete, key, KeyValueKind::Int, 0, {}});
}

bool KeyValueDatabase::DeleteAll() { return Submit(Write{Operation::DeleteAll, {}, {}, 0, {}}); }

std::vector<KeyValueEntry> KeyValueDatabase::Entries() {
  std::vector<KeyValueEntry> entries;
  if (!db_) return entries;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
    KeyValueEntry entry;
    if (ReadRow(list_, &entry)) {
      entries.push_back(std::move(entry));
    } else {
      Log::Warning("KeyValueStore : Keys : skipped " + entry.key +
                   ", its value is neither an integer nor a string");
    }
  }
  if (rc != SQLITE_DONE) Log::Error(std::string("KeyValueStore : Keys : ") + sqlite3_errmsg(db_));
  sqlite3_reset(list_);
  // Writes still waiting for the lock are part of what the store holds.
  for (const PendingWrite& write : pending_) {
    if (write.operation == Operation::DeleteAll) {
      entries.clear();
      continue;
    }
    auto at = std::lower_bound(
        entries.begin(), entries.end(), write.entry.key,
        [](const KeyValueEntry& e, const std::string& key) { return e.key < key; });
    const bool found = at != entries.end() && at->key == write.entry.key;
    if (write.operation == Operation::Delete) {
      if (found) entries.erase(at);
    } else if (found) {
      *at = write.entry;
    } else {
      entries.insert(at, write.entry);
    }
  }
  return entries;
}

}  // namespace engine
