#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace engine {

/// An ordered queue of text records in a SQLite file of its own, for what
/// must outlive a killed process until it has been handed on (the events
/// waiting for a service). Each record has an id from the queue's counter;
/// ids never repeat in one file, also across runs.
///
/// Opening never fails outright: a file that is not a queue of ours is
/// renamed to "<path>.damaged" with a warning and a fresh one starts; when
/// no file can be used the records live in memory for the session and an
/// error is logged. Main thread only; nothing here throws.
class DurableQueue {
 public:
  /// `owner` names the user in log lines ("Owner : Operation : detail").
  DurableQueue(const std::string& path, std::string owner);
  ~DurableQueue();
  DurableQueue(const DurableQueue&) = delete;
  DurableQueue& operator=(const DurableQueue&) = delete;

  bool IsPersistent() const { return persistent_; }

  /// A fresh id. Ids are reserved in the file a block at a time; those a
  /// run does not use are skipped, never reused.
  int64_t NextId();
  /// Stores (or replaces) a record; committed when this returns true. A
  /// killed process keeps it; a power cut might not.
  bool Put(int64_t id, std::string_view record);
  bool Remove(int64_t id);

  struct Record {
    int64_t id = 0;
    std::string text;
  };
  /// Every record, by id.
  std::vector<Record> All();

 private:
  bool Open(const std::string& file, std::string* reason, bool* damaged);
  bool Exec(const char* sql, std::string* reason = nullptr);
  void Close();
  void Warn(const std::string& what) const;

  std::string path_;
  std::string owner_;
  sqlite3* db_ = nullptr;
  bool persistent_ = false;
  static constexpr int64_t kIdBlock = 64;
  int64_t reservedNext_ = 0;
  int64_t reservedEnd_ = 0;
  // Ids handed out when the file cannot be written.
  int64_t memoryNextId_ = 1;
};

}  // namespace engine
