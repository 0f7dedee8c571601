#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "service_clients/service_value.h"

namespace service_clients {

/// Stand-in for the app-events service's client library. Its initialisation
/// succeeds or fails as the services script says, after the scripted delay;
/// the completion runs once, on the thread the script names.
class AppEvents {
 public:
  static constexpr const char* kService = "appEvents";

  /// The application identifier the library is configured with (what the
  /// app's own configuration gives it).
  static void Configure(const std::string& appId);
  static bool IsInitialized();
  static std::string AppId();
  /// Starts initialising; `onInitComplete` runs once when it is over,
  /// whatever the outcome (ask `IsInitialized`).
  static void Init(std::function<void()> onInitComplete);
  static void ActivateApp();
  static void SetAutoLogAppEventsEnabled(bool enabled);
  /// Logs an app event; parameters keep their types. `eventId` (0: none)
  /// lets the service recognise an event it already has.
  static void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                          const ServiceParameters& parameters, int64_t eventId = 0);

  /// Forgets everything (tests, the end of a command).
  static void Reset();
};

}  // namespace service_clients
