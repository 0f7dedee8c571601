/*
 * Fetches the player's location and reports it through a success or a failure callback.
 * FetchGeolocalisationData checks the settings and starts the request; the worker's response is
 * queued through VelaThread, and Answer judges it on the main thread. Answer tests in turn the
 * asker, the transport, the HTTP status, the JSON and the service's own verdict, and the first
 * that fails ends it. One shared Callbacks block carries the asker and both callbacks across the
 * threads.
 */
#include "publisher_sdk/geolocalisation_utility.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/object.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/brisk_sdk_log.h"
#include "publisher_sdk/vela_thread.h"
#include "service_clients/geolocation.h"

namespace BriskInternal {
namespace {

using engine::HttpResponse;

// `asker` is a handle and not a plain pointer, so Answer can tell that the component was destroyed
// while the request was running.
struct Callbacks {
  engine::Ref<engine::Behaviour> asker;
  std::function<void(const GeolocalisationData&)> onFetchSuccess;
  std::function<void()> onFetchFail;
};

// Main thread. Every way the answer can be unusable ends in the failure
// path after exactly one warning.
void Answer(const Callbacks& callbacks, const HttpResponse& response) {
  // Tested before anything else, since the callbacks may use the component that asked. Neither of
  // them runs in this case.
  if (!callbacks.asker.Get()) {
    BriskSDKLog::Log("GetGeolocalisationData : the asking component is gone; answer dropped");
    return;
  }
  if (response.outcome != HttpResponse::Outcome::Answered) {
    BriskSDKLog::LogWarning("GetGeolocalisationData : Network Error : error = " + response.error);
    callbacks.onFetchFail();
    return;
  }
  // `Answered` means that a response came, not that it is usable: a 404 passes the test above and
  // stops here. Other 2xx codes, such as 204, count as failures too.
  if (response.status != 200) {
    BriskSDKLog::LogWarning("GetGeolocalisationData : Network Error : error = HTTP status " +
                            std::to_string(response.status));
    callbacks.onFetchFail();
    return;
  }
  // The answer carries the player's IP address and whereabouts: its size
  // is all the log gets.
  BriskSDKLog::Log("GetGeolocalisationData : Received Json : " +
                   std::to_string(response.body.size()) + " bytes");
  std::string error;
  const std::optional<GeolocalisationData> data = GeolocalisationData::Parse(response.body, &error);
  if (!data) {
    BriskSDKLog::LogWarning("GetGeolocalisationData : Could not get geo data : " + error);
    callbacks.onFetchFail();
    return;
  }
  // Parse also accepts answers whose status is not "success", and these may lack a country code,
  // so they must not reach onFetchSuccess.
  if (!data->Success()) {
    BriskSDKLog::LogWarning(
        "GetGeolocalisationData : Geolocalisation data request fail : geolocalisationData = " +
        data->ToString());
    callbacks.onFetchFail();
    return;
  }
  BriskSDKLog::Log(
      "GetGeolocalisationData : Geolocalisation data request : geolocalisationData = " +
      data->ToString());
  // The data lives just for this call; a callback that needs it later must copy it.
  callbacks.onFetchSuccess(*data);
}

}  // namespace

void GeolocalisationUtility::FetchGeolocalisationData(
    engine::Behaviour* askingBehaviour,
    std::function<void(const GeolocalisationData&)> onFetchSuccess,
    std::function<void()> onFetchFail) {
  // Shared, so that copying the lambdas below copies a pointer and not the callbacks, and so that
  // the block lives until the answer has been handled.
  auto callbacks = std::make_shared<Callbacks>(
      Callbacks{askingBehaviour, std::move(onFetchSuccess), std::move(onFetchFail)});
  // Calling an empty std::function throws, so missing callbacks become ones that do nothing and
  // Answer can call them untested.
  if (!callbacks->onFetchSuccess) callbacks->onFetchSuccess = [](const GeolocalisationData&) {};
  if (!callbacks->onFetchFail) callbacks->onFetchFail = [] {};
  const BriskSDKSettings& settings = Brisk::BriskSDK::Settings();
  if (settings.geolocalisationServiceUrl.empty()) {
    BriskSDKLog::LogWarning(
        "GetGeolocalisationData : Network Error : error = no service address in the settings "
        "(geolocalisationServiceUrl)");
    // Runs before this function returns, unlike the failures that come through Answer.
    callbacks->onFetchFail();
    return;
  }
  service_clients::Geolocation::Fetch(
      settings.geolocalisationServiceUrl, settings.geolocalisationTimeOut,
      [callbacks](HttpResponse response) {
        // The worker only hands the answer over; everything else is the main thread's.
        VelaThread::executeInUpdate(
            [callbacks, response = std::move(response)] { Answer(*callbacks, response); });
      });
}

}  // namespace BriskInternal
