#include "app/services_run.h"

#include "engine/platform/paths.h"
#include "service_adapters/sdk_game_events_reporter.h"
#include "service_clients/service_clients.h"
#include "service_clients/service_log.h"
#include "service_clients/service_script.h"

namespace app {

void DeclareServices(CLI::App& command, ServicesOptions& options) {
  flags::Text(
      command, "--services", options.script, "FILE",
      "the outside services' script: outcomes, delays, network, remote values (see README)");
  flags::Text(
      command, "--services-log", options.log, "FILE",
      "where the services log every call and answer (services.jsonl in the data directory)");
}

bool ServicesRun::Start(const ServicesOptions& options, std::string* error) {
  service_clients::ServiceScript script;
  if (options.script && !service_clients::ServiceScript::LoadFile(*options.script, &script, error))
    return false;
  service_clients::ServiceScript::SetCurrent(script);
  service_clients::ServiceLog::Open(
      options.log.value_or(engine::Paths::DataDirectory() + "/services.jsonl"));
  return true;
}

ServicesRun::~ServicesRun() {
  Stepdash::ResetPublisherSdk();
  service_clients::ResetAllServices();
}

}  // namespace app
