#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The kind a key was last written with.
enum class KeyValueKind { Int = 0, String = 1 };

/// One stored entry, as the prefs command lists it.
struct KeyValueEntry {
  std::string key;
  KeyValueKind kind = KeyValueKind::Int;
  std::int64_t intValue = 0;
  std::string stringValue;
};

/// One long-lived SQLite connection holding the key-value table, with its
/// statements prepared once. Not locked: `KeyValueStore` serialises callers.
///
/// Opening never fails outright: a file that is not a database, carries
/// another schema or fails the quick check is renamed to
/// "<path>.damaged-YYYYMMDD-HHMMSS" (UTC) with a warning and a fresh file
/// starts; when no file can be written at all the values live in memory for
/// the session and an error is logged.
class KeyValueDatabase {
 public:
  explicit KeyValueDatabase(const std::string& path);
  ~KeyValueDatabase();
  KeyValueDatabase(const KeyValueDatabase&) = delete;
  KeyValueDatabase& operator=(const KeyValueDatabase&) = delete;

  /// False when the values only live in memory (the file could not be used).
  bool IsPersistent() const { return persistent_; }
  const std::string& Path() const { return path_; }
  /// Where a damaged file was moved during opening; empty when none was.
  const std::string& SetAsidePath() const { return setAsidePath_; }

  /// Each write is its own transaction, durable when the call returns true.
  /// While another program holds the file's lock a write waits only a few
  /// milliseconds, then joins the queue of pending writes (false: not saved
  /// yet); reads see pending writes at once, and the queue goes to the file
  /// in order at the next write or `Flush`.
  bool WriteInt(std::string_view key, std::int64_t value);
  bool WriteString(std::string_view key, std::string_view value);
  /// The entry under `key`, or nothing when the key is absent or unreadable.
  std::optional<KeyValueEntry> Read(std::string_view key);
  /// The integer under `key`, or nothing when the key is absent, holds a
  /// string or is unreadable. Builds no string: a wallet read mid-race
  /// costs no allocation.
  std::optional<std::int64_t> ReadInt(std::string_view key);
  /// Whether `key` holds a value.
  bool Contains(std::string_view key);
  bool Delete(std::string_view key);
  bool DeleteAll();
  /// Every entry, sorted by key (byte order).
  std::vector<KeyValueEntry> Entries();

  /// Writes the pending queue, waiting up to `waitMs` for the lock; true when
  /// nothing is left pending.
  bool Flush(int waitMs);
  size_t PendingWrites() const { return pending_.size(); }

 private:
  enum class OpenResult { Ok, Damaged, Failed };
  enum class StepResult { Done, Busy, Failed };
  enum class Operation { Write, Delete, DeleteAll };
  struct PendingWrite {
    Operation operation = Operation::Write;
    KeyValueEntry entry;
  };
  // A write as asked, its texts still the caller's: only a write that must
  // wait is copied into a PendingWrite.
  struct Write {
    Operation operation = Operation::Write;
    std::string_view key;
    KeyValueKind kind = KeyValueKind::Int;
    std::int64_t intValue = 0;
    std::string_view stringValue;
  };
  // What a lookup found.
  enum class Found { Nothing, Value, Unreadable };

  OpenResult TryOpen(const std::string& file, std::string* reason);
  bool CheckAndPrepareSchema(std::string* reason, bool* damaged);
  bool PrepareStatements(std::string* reason, bool* damaged);
  bool Execute(const char* sql, std::string* reason);
  void CloseConnection();
  bool SetAside(std::string* reason);
  StepResult Step(sqlite3_stmt* statement, const char* operation, std::string_view key);
  StepResult Apply(const Write& write);
  static Write ViewOf(const PendingWrite& pending);
  /// Applies `write` now, or queues it behind the writes already waiting.
  bool Submit(const Write& write);
  /// Looks `key` up, newest pending write first; fills what is asked for.
  Found Lookup(std::string_view key, KeyValueKind* kind, std::int64_t* intValue,
               std::string* stringValue);
  void SetBusyTimeout(int ms);

  std::string path_;
  std::string setAsidePath_;
  bool persistent_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* read_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* list_ = nullptr;
  std::deque<PendingWrite> pending_;
};

}  // namespace engine
