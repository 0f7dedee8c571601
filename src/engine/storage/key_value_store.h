#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/key_value_database.h"

namespace engine {

/// The game's persistent key-value store of integers and strings.
///
/// Game code calls the static functions from anywhere; the store opens on
/// first use at "<data directory>/store.sqlite3" and follows a change of the
/// data directory. Every set is committed before it returns, so a kill at
/// any moment loses at most the set in flight. While another program holds
/// the file's lock, writes wait in memory (reads see them at once) and go to
/// the file in order at the next write or `Flush`; the main thread never
/// waits for the lock more than a few milliseconds. A key keeps the kind it was
/// last set with: reading an integer key as a string (or the other way
/// round) gives the default. Nothing here throws; failures go to the log.
/// Calls are serialised by one lock, so any thread may use it.
class KeyValueStore {
 public:
  static constexpr const char* kFileName = "store.sqlite3";

  /// The file the store opens by itself: the data directory's store file.
  static std::string DefaultPath();
  /// Opens the store at `path` (closing any open one), creating the file if
  /// needed; ":memory:" keeps values for the session only. A damaged file is
  /// set aside and a fresh one starts. False when the values will only live
  /// in memory.
  static bool Open(const std::string& path);
  /// Closes the file; the next call reopens at the default path.
  static void Close();
  static bool IsOpen();
  /// Opens at the default path if nothing is open; false when in memory.
  static bool IsPersistent();
  /// The file in use, empty when closed.
  static std::string Path();

  static int GetInt(std::string_view key, int defaultValue = 0);
  /// True once the value is committed to the file (or memory, in fallback).
  static bool SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();

  /// The entry under `key` with its kind, or nothing.
  static std::optional<KeyValueEntry> Find(std::string_view key);
  /// Every key, sorted.
  static std::vector<std::string> Keys();
  /// Every entry, sorted by key.
  static std::vector<KeyValueEntry> Entries();

  /// Writes that are waiting for the file's lock (0 when nothing is open).
  static size_t PendingWrites();
  /// Retries the waiting writes, waiting up to `waitMs` for the lock; true
  /// when nothing is left waiting. The main loop calls it every frame with 0,
  /// and with a longer wait when the game is paused or quits.
  static bool Flush(int waitMs);
};

}  // namespace engine
