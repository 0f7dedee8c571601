#pragma once

#include <functional>
#include <string>

namespace service_clients {

/// Outcome of the analytics services' dependency check.
enum class DependencyStatus { Available, UnavailableOther };

const char* DependencyStatusName(DependencyStatus status);

/// Stand-in for the core of the analytics and remote-configuration client
/// libraries: the asynchronous dependency check both must pass first.
class CoreDependencies {
 public:
  static constexpr const char* kService = "core";

  /// Checks (and would fix) the dependencies; `onComplete` runs exactly
  /// once, after the scripted delay, on the thread the script names.
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete);
};

}  // namespace service_clients
