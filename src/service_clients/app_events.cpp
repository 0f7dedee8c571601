/*
 * Plays the app-events library from a script: calls are written to the service log, and
 * initialisation ends later through the service runner. One process-wide state holds the
 * application id and the outcome of `Init`, which decides whether logged events are marked as
 * dropped.
 */
#include "service_clients/app_events.h"

#include "engine/core/log.h"
#include "service_clients/service_log.h"
#include "service_clients/service_runner.h"
#include "service_clients/service_script.h"

namespace service_clients {
namespace {

struct State {
  std::string appId;
  bool initialized = false;
  bool initStarted = false;
};

// Built on first use, so it doesn't depend on the initialisation order of other statics.
State& S() {
  static State state;
  return state;
}

nlohmann::ordered_json ParametersJson(const ServiceParameters& parameters) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [name, value] : parameters) out[name] = ToJson(value);
  return out;
}

}  // namespace

void AppEvents::Configure(const std::string& appId) { S().appId = appId; }

bool AppEvents::IsInitialized() { return S().initialized; }

std::string AppEvents::AppId() { return S().appId; }

void AppEvents::Init(std::function<void()> onInitComplete) {
  ServiceLog::Write(kService, "call", "init");
  const ServiceScript& script = ServiceScript::Current();
  // The outcome and delivery are copied now, so a script changed during the delay doesn't alter an
  // initialisation already under way.
  const bool ok = script.appEventsInitOk;
  const Delivery delivery = script.deliverOn;
  S().initStarted = true;
  ServiceRunner::Schedule(
      script.appEventsInitSeconds, [ok, delivery, callback = std::move(onInitComplete)] {
        // Set before the callback is delivered, so a completion that asks `IsInitialized` sees the
        // final outcome. On failure it becomes false and the callback still runs.
        S().initialized = ok;
        ServiceLog::Write(kService, "deliver", "init", {{"result", ok ? "ok" : "fail"}});
        if (callback) ServiceRunner::Deliver(delivery, callback);
      });
}

void AppEvents::ActivateApp() { ServiceLog::Write(kService, "call", "activateApp"); }

void AppEvents::SetAutoLogAppEventsEnabled(bool enabled) {
  ServiceLog::Write(kService, "call", "setAutoLogAppEventsEnabled", {{"value", enabled}});
}

void AppEvents::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            const ServiceParameters& parameters, int64_t eventId) {
  if (!ServiceLog::FirstTime(kService, eventId)) {
    engine::Log::Info("AppEvents : LogAppEvent : event " + std::to_string(eventId) + " (" + name +
                      ") was already received; not counted again");
    return;
  }
  nlohmann::ordered_json fields{{"name", name}};
  if (eventId != 0) fields["id"] = eventId;
  // An absent value leaves the field out, while a value of 0 is written: the optional is tested,
  // not the number.
  if (valueToSum) fields["valueToSum"] = ToJson(*valueToSum);
  fields["properties"] = ParametersJson(parameters);
  // The library only sends once it is up; what arrives before is its caller's fault.
  if (!S().initialized) fields["dropped"] = "not initialised";
  // An event that comes too early is written as well, with its `dropped` mark, and isn't kept for
  // sending after `Init`.
  ServiceLog::Write(kService, "call", "logAppEvent", fields);
}

// Replaces the whole state, the configured application id included, so `Configure` is needed
// again.
void AppEvents::Reset() { S() = State(); }

}  // namespace service_clients
