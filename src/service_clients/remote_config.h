#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "service_clients/service_value.h"

namespace service_clients {

/// How an asynchronous fetch task ended.
enum class FetchTaskStatus { Completed, Faulted, Canceled };
/// The service's record of its last fetch.
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

/// One value of the remote configuration, read as the caller wants it.
class ConfigValue {
 public:
  ConfigValue() = default;
  explicit ConfigValue(std::string text) : text_(std::move(text)) {}
  const std::string& StringValue() const { return text_; }
  /// 0 when the text is not an integer.
  int64_t LongValue() const;
  /// 0 when the text is not a number.
  double DoubleValue() const;
  /// "true" or "1" (any case for the word); everything else is false.
  bool BooleanValue() const;

 private:
  std::string text_;
};

/// Stand-in for the remote-configuration service's client library. The
/// values it holds for this player, and how a fetch ends and how long it
/// takes, come from the services script.
class RemoteConfig {
 public:
  static constexpr const char* kService = "remoteConfig";

  /// The in-app defaults, answered for names the service has no value for.
  static void SetDefaults(const std::map<std::string, ServiceValue>& defaults);
  static void SetDeveloperMode(bool enabled);
  static bool DeveloperMode();
  /// Fetches with the default cache expiry; `onDone` runs once, after the
  /// scripted delay, on the scripted thread, unless the fetch never answers.
  static void FetchAsync(std::function<void(FetchTaskStatus)> onDone);
  /// Makes the last fetched values the ones `GetValue` answers.
  static bool ActivateFetched();
  static ConfigValue GetValue(const std::string& name);

  static LastFetchStatus LastStatus();
  static FetchFailureReason LastFailureReason();
  /// Engine-clock seconds until which fetches are throttled (0: not throttled).
  static double ThrottledEndTime();
  /// Engine-clock seconds of the last successful fetch.
  static double LastFetchTime();

  static void Reset();
};

}  // namespace service_clients
