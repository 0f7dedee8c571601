#pragma once

#include "service_clients/service_script.h"

namespace service_clients {

/// The device's network as the services script describes it.
class Network {
 public:
  static Reachability CurrentReachability() { return ServiceScript::Current().reachability; }
};

}  // namespace service_clients
