/*
 * Returns the service clients to their starting state in one call: the five clients are reset
 * first, then the script goes back to its defaults and the log closes.
 */
#include "service_clients/service_clients.h"

#include "service_clients/analytics.h"
#include "service_clients/app_events.h"
#include "service_clients/attribution.h"
#include "service_clients/mediation.h"
#include "service_clients/remote_config.h"
#include "service_clients/service_log.h"
#include "service_clients/service_script.h"

namespace service_clients {

void ResetAllServices() {
  AppEvents::Reset();
  Analytics::Reset();
  RemoteConfig::Reset();
  Attribution::Reset();
  Mediation::Reset();
  ServiceScript::Reset();
  ServiceLog::Close();
}

}  // namespace service_clients
