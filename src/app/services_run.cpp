/*
 * Sets up the outside services for one run and clears them afterwards. The flags fill a
 * ServicesOptions, Start applies it in the order script, log, privacy setting, and the destructor
 * resets the SDK and then the services. That state is global, so the ServicesRun object must live
 * as long as the run that uses it.
 */
#include "app/services_run.h"

#include "engine/platform/paths.h"
#include "publisher_sdk/brisk_sdk.h"
#include "service_adapters/publisher_sdk_setup.h"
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
  flags::Custom(
      command, "--privacy-management", "on|off", "on or off",
      [&options](const std::string& text) {
        // Only the exact words "on" and "off" are taken. Without the flag the option stays unset,
        // which Start tells apart from "off".
        if (text != "on" && text != "off") return false;
        options.privacyManagement = text == "on";
        return true;
      },
      "a first start shows the privacy welcome screen (on) or accepts silently (off), whatever "
      "the SDK's settings say");
}

bool ServicesRun::Start(const ServicesOptions& options, std::string* error) {
  service_clients::ServiceScript script;
  // A bad script returns before anything is installed or the log is opened. Without a script, the
  // default-constructed one becomes current.
  if (options.script && !service_clients::ServiceScript::LoadFile(*options.script, &script, error))
    return false;
  service_clients::ServiceScript::SetCurrent(script);
  service_clients::ServiceLog::Open(
      options.log.value_or(engine::Paths::DataDirectory() + "/services.jsonl"));
  if (options.privacyManagement) {
    // The run's own decision: the country check would overrule it.
    BriskInternal::BriskSDKSettings& settings = Brisk::BriskSDK::Settings();
    // The setting is the negative of the flag: "on" stores false, "off" stores true.
    settings.disablePrivacyManagement = !*options.privacyManagement;
    settings.useGeolocalisationForPrivacyManagement = false;
  }
  return true;
}

ServicesRun::~ServicesRun() {
  Stepdash::ResetPublisherSdk();
  service_clients::ResetAllServices();
}

}  // namespace app
