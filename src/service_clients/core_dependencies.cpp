/*
 * Simulates the dependency check: the call is logged at once, and the scripted result is logged
 * and delivered after the delay.
 */
#include "service_clients/core_dependencies.h"

#include "service_clients/service_log.h"
#include "service_clients/service_runner.h"
#include "service_clients/service_script.h"

namespace service_clients {

const char* DependencyStatusName(DependencyStatus status) {
  return status == DependencyStatus::Available ? "Available" : "UnavailableOther";
}

void CoreDependencies::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> onComplete) {
  ServiceLog::Write(kService, "call", "checkAndFixDependencies");
  const ServiceScript& script = ServiceScript::Current();
  // Fixed at the call, so a script changed during the delay doesn't affect this check.
  const DependencyStatus status =
      script.dependenciesOk ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
  const Delivery delivery = script.deliverOn;
  ServiceRunner::Schedule(
      script.dependenciesSeconds, [status, delivery, callback = std::move(onComplete)] {
        ServiceLog::Write(kService, "deliver", "checkAndFixDependencies",
                          {{"result", DependencyStatusName(status)}});
        // An empty callback is skipped after the result is logged. The status is bound in here
        // because `Deliver` is handed a callable without arguments.
        if (callback) ServiceRunner::Deliver(delivery, [callback, status] { callback(status); });
      });
}

}  // namespace service_clients
