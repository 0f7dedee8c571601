#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/durable_queue.h"
#include "publisher_sdk/event_property.h"

namespace BriskInternal {

/// An analytics event waiting for the services: the caller's name and
/// properties (not the enriched list), and the id it was given when accepted.
struct StoredEvent {
  int64_t id = 0;
  std::string name;
  Brisk::EventProperties properties;
};

/// The events waiting for the analytics services, kept in a file of their
/// own beside the key-value store, so a killed
/// game loses nothing it had accepted. It also hands out the event ids,
/// which never repeat in one data directory: a service told an id twice
/// knows it is a replay.
class AnalyticsEventBuffer {
 public:
  static constexpr const char* kFileName = "analytics_buffer.sqlite3";

  /// Beside the key-value store's file ("<data directory>/analytics_buffer.sqlite3"),
  /// or in memory when the store is.
  static std::string DefaultPath();

  explicit AnalyticsEventBuffer(const std::string& path)
      : queue_(path, "BriskAnalyticsManager : EventsBuffer") {}

  bool IsPersistent() const { return queue_.IsPersistent(); }
  int64_t NextId() { return queue_.NextId(); }
  /// Stores an event; committed when this returns true.
  bool Append(const StoredEvent& event);
  bool Remove(int64_t id) { return queue_.Remove(id); }
  /// Every stored event, oldest first.
  std::vector<StoredEvent> Load();

 private:
  engine::DurableQueue queue_;
};

}  // namespace BriskInternal
