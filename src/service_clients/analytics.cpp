/*
 * Records analytics calls in the service log, one entry for each accepted event or setting. The
 * collection switch is the only state kept here, and it marks events without holding them back.
 */
#include "service_clients/analytics.h"

#include "engine/core/log.h"
#include "service_clients/service_log.h"

namespace service_clients {
namespace {

bool& CollectionEnabled() {
  static bool enabled = true;
  return enabled;
}

}  // namespace

void Analytics::LogEvent(const std::string& name, const Parameters& parameters, int64_t eventId) {
  // Repeats are turned away before any field is built, so they leave an information line but no
  // service entry.
  if (!ServiceLog::FirstTime(kService, eventId)) {
    engine::Log::Info("Analytics : LogEvent : event " + std::to_string(eventId) + " (" + name +
                      ") was already received; not counted again");
    return;
  }
  nlohmann::ordered_json fields{{"name", name}};
  if (eventId != 0) fields["id"] = eventId;
  nlohmann::ordered_json properties = nlohmann::ordered_json::object();
  // A repeated key keeps its first position and takes the last value: a=1, b=2, a=3 is written as
  // a=3, b=2.
  for (const auto& [key, value] : parameters) properties[key] = value;
  fields["properties"] = properties;
  // The event is still written, so the log shows what was logged while collection was off.
  if (!CollectionEnabled()) fields["dropped"] = "collection disabled";
  ServiceLog::Write(kService, "call", "logEvent", fields);
}

void Analytics::LogEvent(const std::string& name, int64_t eventId) {
  LogEvent(name, Parameters{}, eventId);
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
  ServiceLog::Write(kService, "call", "setUserProperty", {{"name", name}, {"value", value}});
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
  CollectionEnabled() = enabled;
  ServiceLog::Write(kService, "call", "setAnalyticsCollectionEnabled", {{"value", enabled}});
}

bool Analytics::AnalyticsCollectionEnabled() { return CollectionEnabled(); }

// Restores the default directly, without the log entry that `SetAnalyticsCollectionEnabled` would
// write.
void Analytics::Reset() { CollectionEnabled() = true; }

}  // namespace service_clients
