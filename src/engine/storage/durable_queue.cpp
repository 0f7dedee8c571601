/*
 * Keeps numbered text records in an SQLite file, so that they outlast the process, and hands them
 * back in id order. The constructor settles where they live: the file at the given path, a fresh
 * file once a damaged one is renamed away, or an in-memory database. Storing, removing and listing
 * then run against whichever connection was opened, each preparing its own short-lived statement.
 * Ids are handed out separately from storing: a caller takes one from NextId and passes it to Put.
 */
#include "engine/storage/durable_queue.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/sqlite_memory.h"

namespace engine {
namespace {

// Runs at each successful open, so every statement must leave existing data alone: OR IGNORE keeps
// a counter that has already advanced, where a plain replace would hand out old ids again.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS records (id INTEGER PRIMARY KEY, text TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "INSERT OR IGNORE INTO counters (name, value) VALUES ('nextId', 1);";

// Extended result codes carry the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff
// is 11, SQLITE_CORRUPT. Without the mask such variants would not count as damage.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Ties a prepared statement to a scope, so early returns finalize it too. After a failed prepare
// the pointer is null, which sqlite3_finalize accepts.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    ok_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) == SQLITE_OK;
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return ok_; }
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
  bool ok_ = false;
};

// The text is fetched before its byte count, so the count applies to the UTF-8 form just returned.
// Using the count keeps embedded zero bytes; a NULL column gives an empty string.
std::string Text(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column)))
              : std::string();
}

}  // namespace

DurableQueue::DurableQueue(const std::string& path, std::string owner)
    : path_(path), owner_(std::move(owner)) {
  std::string reason;
  bool damaged = false;
  if (Open(path_, &reason, &damaged)) {
    persistent_ = true;
    return;
  }
  // Only damage moves the file away. After other failures, such as a path that cannot be opened,
  // it stays where it is and the queue goes on in memory.
  if (damaged) {
    const std::string aside = path_ + ".damaged";
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (!ec) {
      Log::Warning(owner_ + " : Open : " + path_ + " is damaged (" + reason + "); set aside as " +
                   aside + " and started a fresh one");
      if (Open(path_, &reason, &damaged)) {
        persistent_ = true;
        return;
      }
    }
  }
  Log::Error(owner_ + " : Open : cannot use " + path_ + " (" + reason +
             "); kept in memory for this session only");
  // Ids from the clock, so they do not repeat those of earlier sessions.
  memoryNextId_ = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  // persistent_ stays false here, so NextId uses the clock-based counter while Put, Remove and All
  // work on the in-memory tables.
  std::string ignored;
  Open(":memory:", &ignored, &damaged);
}

DurableQueue::~DurableQueue() { Close(); }

void DurableQueue::Close() {
  // The handle is cleared afterwards, so closing twice is harmless and the db_ checks elsewhere
  // see a closed queue.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void DurableQueue::Warn(const std::string& what) const {
  Log::Warning(owner_ + " : " + what + ": " + (db_ ? sqlite3_errmsg(db_) : "no database"));
}

bool DurableQueue::Exec(const char* sql, std::string* reason) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK && reason) *reason = message ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  return rc == SQLITE_OK;
}

bool DurableQueue::Open(const std::string& file, std::string* reason, bool* damaged) {
  // Whichever file opens first, SQLite must get its allocator before it starts.
  SqliteMemory::Install();
  Close();
  *damaged = false;
  int rc =
      sqlite3_open_v2(file.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // A file of random bytes or torn pages shows itself here, before a record is trusted.
    Statement check(db_, "PRAGMA quick_check(1)");
    // A completed check yields a row, so SQLITE_ROW is the good outcome here; a row with text
    // other than "ok" is turned into SQLITE_CORRUPT to reach the failure branch below.
    rc = check.ok() ? sqlite3_step(check.get()) : sqlite3_errcode(db_);
    if (rc == SQLITE_ROW && Text(check.get(), 0) != "ok") rc = SQLITE_CORRUPT;
  }
  if (rc != SQLITE_ROW && rc != SQLITE_OK) {
    *reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    *damaged = IsDamage(rc);
    Close();
    return false;
  }
  // Write-ahead: a killed process loses nothing committed, and a commit
  // needs no disk flush of its own.
  Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
  if (!Exec(kSchema, reason)) {
    // A file of ours holds these tables or none: anything else is not ours.
    *damaged = true;
    Close();
    return false;
  }
  return true;
}

int64_t DurableQueue::NextId() {
  if (!persistent_ || !db_) return memoryNextId_++;
  // The range is half open. With the counter at 1 and a block of 64, the update stores 65 and
  // returns 1, so ids 1 to 64 come from memory without touching the file. A run that stops after
  // id 3 leaves 4 to 64 unused, and the next one starts at 65.
  if (reservedNext_ < reservedEnd_) return reservedNext_++;
  Statement next(
      db_, "UPDATE counters SET value = value + ?1 WHERE name = 'nextId' RETURNING value - ?1");
  if (next.ok()) {
    sqlite3_bind_int64(next.get(), 1, kIdBlock);
    if (sqlite3_step(next.get()) == SQLITE_ROW) {
      reservedNext_ = sqlite3_column_int64(next.get(), 0);
      reservedEnd_ = reservedNext_ + kIdBlock;
      return reservedNext_++;
    }
  }
  Warn("NextId : cannot count");
  return memoryNextId_++;
}

bool DurableQueue::Put(int64_t id, std::string_view record) {
  // The bind call below takes its length as an int, so a larger record is refused before the cast
  // could change its size.
  if (!db_ || record.size() > static_cast<size_t>(INT_MAX)) return false;
  Statement put(db_, "INSERT OR REPLACE INTO records (id, text) VALUES (?1, ?2)");
  if (!put.ok()) return false;
  sqlite3_bind_int64(put.get(), 1, id);
  sqlite3_bind_text(put.get(), 2, record.data(), static_cast<int>(record.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(put.get()) == SQLITE_DONE) return true;
  Warn("Put : cannot store a record");
  return false;
}

// True means the delete ran, not that a record existed: an unknown id also ends in SQLITE_DONE.
bool DurableQueue::Remove(int64_t id) {
  if (!db_) return false;
  Statement remove(db_, "DELETE FROM records WHERE id = ?1");
  if (!remove.ok()) return false;
  sqlite3_bind_int64(remove.get(), 1, id);
  return sqlite3_step(remove.get()) == SQLITE_DONE;
}

std::vector<DurableQueue::Record> DurableQueue::All() {
  std::vector<Record> records;
  if (!db_) return records;
  // Sorted by id, so a record replaced through Put keeps its place in the queue.
  Statement all(db_, "SELECT id, text FROM records ORDER BY id");
  if (!all.ok()) return records;
  while (sqlite3_step(all.get()) == SQLITE_ROW)
    records.push_back(Record{sqlite3_column_int64(all.get(), 0), Text(all.get(), 1)});
  return records;
}

}  // namespace engine
