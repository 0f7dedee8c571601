#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace service_clients {

/// Stand-in for the analytics service's client library: events with text
/// parameters, user properties and the collection switch.
class Analytics {
 public:
  static constexpr const char* kService = "analytics";
  /// The service's standard user property that allows ad-personalisation signals.
  static constexpr const char* kUserPropertyAllowAdPersonalizationSignals =
      "allow_personalized_ads";

  using Parameters = std::vector<std::pair<std::string, std::string>>;

  /// `eventId` (0: none) lets the service recognise an event it already has.
  static void LogEvent(const std::string& name, const Parameters& parameters, int64_t eventId = 0);
  static void LogEvent(const std::string& name, int64_t eventId = 0);
  static void SetUserProperty(const std::string& name, const std::string& value);
  static void SetAnalyticsCollectionEnabled(bool enabled);
  static bool AnalyticsCollectionEnabled();

  static void Reset();
};

}  // namespace service_clients
