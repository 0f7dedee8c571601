/*
 * Answers remote-configuration calls from the services script and keeps the values as text in
 * three sets: defaults, fetched and active. A fetch is scheduled on ServiceRunner and, when it
 * succeeds, fills the fetched set; ActivateFetched copies that over the active set, and GetValue
 * looks in the active set before the defaults. New values therefore show only after a successful
 * fetch and an activation. One process-wide State holds it all.
 */
#include "service_clients/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/time.h"
#include "service_clients/service_log.h"
#include "service_clients/service_runner.h"
#include "service_clients/service_script.h"

namespace service_clients {
namespace {

struct State {
  std::map<std::string, std::string> defaults;
  std::map<std::string, std::string> fetched;
  std::map<std::string, std::string> active;
  bool developerMode = false;
  LastFetchStatus status = LastFetchStatus::Pending;
  FetchFailureReason reason = FetchFailureReason::Invalid;
  double fetchTime = 0;
};

State& S() {
  static State state;
  return state;
}

std::string TextOf(const ServiceValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, bool>) {
          // Words rather than to_string, which would turn true into 1.
          return v ? "true" : "false";
        } else if constexpr (std::is_floating_point_v<T>) {
          return ShortestText(v);
        } else {
          return std::to_string(v);
        }
      },
      value);
}

// Expects a string, boolean or number: ServiceScript::Parse lets no other kind into the remote
// values, and the final conversion to double would throw on an array, object or null.
std::string TextOf(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  return ShortestText(value.get<double>());
}

const char* TaskName(FetchTaskStatus status) {
  switch (status) {
    case FetchTaskStatus::Completed:
      return "completed";
    case FetchTaskStatus::Faulted:
      return "faulted";
    case FetchTaskStatus::Canceled:
      return "canceled";
  }
  return "?";
}

}  // namespace

int64_t ConfigValue::LongValue() const {
  int64_t value = 0;
  const auto result = std::from_chars(text_.data(), text_.data() + text_.size(), value);
  if (result.ec == std::errc() && result.ptr == text_.data() + text_.size()) return value;
  // "60.0" is an integer to the service too.
  const double d = DoubleValue();
  return static_cast<int64_t>(d);
}

double ConfigValue::DoubleValue() const {
  double value = 0;
  const auto result = std::from_chars(text_.data(), text_.data() + text_.size(), value);
  // The number must fill the whole text; a trailing space or an empty text gives 0.
  return result.ec == std::errc() && result.ptr == text_.data() + text_.size() ? value : 0.0;
}

bool ConfigValue::BooleanValue() const {
  std::string lower = text_;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return lower == "true" || lower == "1";
}

void RemoteConfig::SetDefaults(const std::map<std::string, ServiceValue>& defaults) {
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  // The new set replaces the old one whole: a name left out of this call loses its default.
  S().defaults.clear();
  for (const auto& [name, value] : defaults) {
    S().defaults[name] = TextOf(value);
    values[name] = ToJson(value);
  }
  ServiceLog::Write(kService, "call", "setDefaults", {{"values", values}});
}

void RemoteConfig::SetDeveloperMode(bool enabled) {
  S().developerMode = enabled;
  ServiceLog::Write(kService, "call", "setDeveloperMode", {{"value", enabled}});
}

bool RemoteConfig::DeveloperMode() { return S().developerMode; }

void RemoteConfig::FetchAsync(std::function<void(FetchTaskStatus)> onDone) {
  ServiceLog::Write(kService, "call", "fetch");
  const ServiceScript& script = ServiceScript::Current();
  S().status = LastFetchStatus::Pending;
  // A fetch that times out is never answered: the caller must not wait for ever.
  if (script.fetch == FetchOutcome::Timeout) return;
  const bool ok = script.fetch == FetchOutcome::Ok;
  const Delivery delivery = script.deliverOn;
  // Copied so that a script set during the delay does not change this fetch's answer.
  nlohmann::json values = script.remoteValues;
  ServiceRunner::Schedule(
      script.fetchSeconds, [ok, delivery, values, callback = std::move(onDone)] {
        const FetchTaskStatus task = ok ? FetchTaskStatus::Completed : FetchTaskStatus::Faulted;
        if (ok) {
          // Names missing from this answer must not survive from an earlier fetch.
          S().fetched.clear();
          for (const auto& [name, value] : values.items()) S().fetched[name] = TextOf(value);
          S().status = LastFetchStatus::Success;
          S().fetchTime = engine::Time::realtimeSinceStartup();
        } else {
          S().status = LastFetchStatus::Failure;
          S().reason = FetchFailureReason::Error;
        }
        ServiceLog::Write(kService, "deliver", "fetch", {{"result", TaskName(task)}});
        // Runs after the state is updated, so the callback already sees the new status and can
        // activate the values.
        if (callback) ServiceRunner::Deliver(delivery, [callback, task] { callback(task); });
      });
}

bool RemoteConfig::ActivateFetched() {
  ServiceLog::Write(kService, "call", "activateFetched");
  // An empty set is accepted after a successful fetch and then clears the active values. A
  // non-empty set from an earlier success can be activated even if the newest fetch failed.
  if (S().fetched.empty() && S().status != LastFetchStatus::Success) return false;
  S().active = S().fetched;
  return true;
}

ConfigValue RemoteConfig::GetValue(const std::string& name) {
  auto active = S().active.find(name);
  if (active != S().active.end()) return ConfigValue(active->second);
  auto fallback = S().defaults.find(name);
  // A name in neither set gives an empty ConfigValue, which reads as empty text, 0 or false.
  return fallback != S().defaults.end() ? ConfigValue(fallback->second) : ConfigValue();
}

LastFetchStatus RemoteConfig::LastStatus() { return S().status; }
FetchFailureReason RemoteConfig::LastFailureReason() { return S().reason; }
double RemoteConfig::ThrottledEndTime() { return 0; }
double RemoteConfig::LastFetchTime() { return S().fetchTime; }

void RemoteConfig::Reset() { S() = State(); }

}  // namespace service_clients
