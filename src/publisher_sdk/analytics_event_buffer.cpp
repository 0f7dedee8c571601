/*
 * Turns analytics events into JSON records in a durable queue and back, so events accepted before
 * the game was killed can be read on the next run. Append writes the name and properties under the
 * event's id. Load rebuilds the list from those records, and the queue's file is placed by the
 * path of the key-value store.
 */
#include "publisher_sdk/analytics_event_buffer.h"

#include <filesystem>

#include "engine/platform/paths.h"
#include "engine/storage/key_value_store.h"
#include "publisher_sdk/brisk_sdk_log.h"

namespace BriskInternal {

std::string AnalyticsEventBuffer::DefaultPath() {
  // Beside the store: a run that keeps its store in memory (a benchmark)
  // keeps its waiting events there too, and leaves the saved game alone.
  const std::string store = engine::KeyValueStore::Path();
  if (store == ":memory:") return store;
  // With no store path to sit beside, the file goes straight into the data directory.
  if (store.empty()) return engine::Paths::DataDirectory() + "/" + kFileName;
  // A store at "/data/save.db" gives "/data/analytics_buffer.sqlite3".
  return (std::filesystem::path(store).parent_path() / kFileName).string();
}

bool AnalyticsEventBuffer::Append(const StoredEvent& event) {
  // The properties stay null when the event has no list, so Load can tell "no list" from an empty
  // one.
  nlohmann::json record{{"name", event.name}, {"properties", nullptr}};
  if (event.properties) {
    record["properties"] = nlohmann::json::array();
    for (const Brisk::EventProperty& p : *event.properties)
      record["properties"].push_back(p.ToJson());
  }
  return queue_.Put(event.id, record.dump());
}

std::vector<StoredEvent> AnalyticsEventBuffer::Load() {
  std::vector<StoredEvent> events;
  for (const engine::DurableQueue::Record& r : queue_.All()) {
    // With exceptions off, broken text gives a discarded value, which fails the is_object test
    // below instead of throwing.
    const nlohmann::json record = nlohmann::json::parse(r.text, nullptr, false);
    if (!record.is_object() || !record.contains("name") || !record["name"].is_string()) {
      BriskSDKLog::LogWarning("BriskAnalyticsManager : EventsBuffer : stored event " +
                              std::to_string(r.id) + " cannot be read; it is dropped");
      // Removed from the queue as well, or the same unreadable record would come back on the next
      // load.
      queue_.Remove(r.id);
      continue;
    }
    StoredEvent e;
    e.id = r.id;
    e.name = record["name"].get<std::string>();
    // The contains test must come first: operator[] on a const json may not be asked for a missing
    // key.
    const nlohmann::json& properties =
        record.contains("properties") ? record["properties"] : nlohmann::json();
    // Null leaves e.properties unset, while an empty array still gives a list, with nothing in it.
    if (properties.is_array()) {
      e.properties.emplace();
      for (const auto& p : properties) {
        auto property = Brisk::EventProperty::FromJson(p);
        if (!property) {
          // Sent without what cannot be read, rather than not at all.
          BriskSDKLog::LogWarning("BriskAnalyticsManager : EventsBuffer : a property of " + e.name +
                                  " cannot be read; it is sent without it");
          continue;
        }
        e.properties->push_back(*property);
      }
    }
    events.push_back(std::move(e));
  }
  return events;
}

}  // namespace BriskInternal
