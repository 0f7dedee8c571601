#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace service_clients {

/// Which thread the stand-ins call their completion callbacks on.
enum class Delivery { Main, Worker };
/// The network the device reports.
enum class Reachability { Wifi, Cellular, None };
/// How a remote-configuration fetch ends; a time-out never reports back.
enum class FetchOutcome { Ok, Fail, Timeout };
/// When the mediation network reports the reward of a rewarded video: before
/// the video's close, some time after it, or never.
enum class RewardOrder { BeforeClose, AfterClose, None };

/// How the mediation network serves one kind of full-screen ad.
struct MediationAdScript {
  /// A load finds an ad; otherwise it fails with "No ad to show".
  bool fill = true;
  double loadSeconds = 0;
  /// How long the ad stays on screen before it closes itself.
  double seconds = 5;
  /// Every show fails.
  bool showFailure = false;
  /// A ready ad expires between the availability answer and the show.
  bool expireAfterAnswer = false;
};

/// The mediation network of the ads.
struct MediationScript {
  MediationAdScript interstitial;
  MediationAdScript rewarded{true, 0, 15, false, false};
  /// Seconds before the interstitial's close button shows.
  double closableSeconds = 3;
  RewardOrder reward = RewardOrder::BeforeClose;
  /// With the reward after the close: how long after.
  double rewardDelaySeconds = 2;
  bool bannerOk = true;
  double bannerSeconds = 0;
};

/// One script for every service stand-in, as `--services FILE` gives it.
/// The defaults are a device on wifi where everything succeeds at once.
///
/// ```json
/// { "deliverOn": "main" | "worker",
///   "reachability": "wifi" | "cellular" | "none",
///   "appEvents": { "init": "ok" | "fail", "seconds": 0 },
///   "dependencies": { "check": "ok" | "fail", "seconds": 0 },
///   "remoteConfig": { "values": { "name": value }, "fetch": "ok" | "fail" | "timeout", "seconds":
///   0 },
///   "mediation": { "interstitial": { "fill": true, "loadSeconds": 0, "seconds": 5,
///                                    "showFailure": false, "expireAfterAnswer": false,
///                                    "closableSeconds": 3 },
///                  "rewarded": { "fill": true, "loadSeconds": 0, "seconds": 15,
///                                "showFailure": false, "expireAfterAnswer": false,
///                                "reward": "beforeClose" | "afterClose" | "none",
///                                "rewardDelaySeconds": 2 },
///                  "banner": { "load": "ok" | "fail", "seconds": 0 } } }
/// ```
struct ServiceScript {
  Delivery deliverOn = Delivery::Main;
  Reachability reachability = Reachability::Wifi;
  bool appEventsInitOk = true;
  double appEventsInitSeconds = 0;
  bool dependenciesOk = true;
  double dependenciesSeconds = 0;
  /// Name -> text, integer, number or boolean: what the service holds for this player.
  nlohmann::json remoteValues = nlohmann::json::object();
  FetchOutcome fetch = FetchOutcome::Ok;
  double fetchSeconds = 0;
  MediationScript mediation;

  /// Reads a script; on a key it does not know or a value of the wrong type
  /// it answers false with `error` naming the key ("appEvents.init: ...").
  static bool Parse(const nlohmann::json& document, ServiceScript* script, std::string* error);
  /// Parse of a file; a missing file or bad JSON is an error too.
  static bool LoadFile(const std::string& path, ServiceScript* script, std::string* error);

  /// The script the stand-ins follow (the defaults until one is set). Set
  /// and read on the main thread, before the services start.
  static const ServiceScript& Current();
  static void SetCurrent(const ServiceScript& script);
  /// Back to the defaults (tests, the end of a command).
  static void Reset();
};

}  // namespace service_clients
