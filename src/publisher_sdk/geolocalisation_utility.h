#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "publisher_sdk/geolocalisation_data.h"

namespace BriskInternal {

/// Asks the IP-geolocation service where the player is.
class GeolocalisationUtility {
 public:
  /// A GET of the settings' `geolocalisationServiceUrl`, answered on the main
  /// thread (through `VelaThread`) within `geolocalisationTimeOut` seconds:
  /// `onFetchSuccess` with a successful answer, otherwise `onFetchFail`,
  /// after one warning saying what went wrong. Without an address it fails
  /// at once and the network is not used. An answer that arrives after
  /// `askingBehaviour` is gone is dropped, as a routine ends with its owner.
  static void FetchGeolocalisationData(
      engine::Behaviour* askingBehaviour,
      std::function<void(const GeolocalisationData&)> onFetchSuccess,
      std::function<void()> onFetchFail);
};

}  // namespace BriskInternal
