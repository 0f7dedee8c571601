#pragma once

#include <memory>
#include <string>

#include "service_clients/mediation_event_receiver.h"

namespace service_clients {

enum class BannerSize { Smart };
enum class BannerPosition { Top, Bottom };

/// Stand-in for the ad-mediation service's client library (its singleton
/// agent). It serves ads as the services script's "mediation" section
/// says: loads that fill or not after their delay, shows that fail, ads
/// that expire between the availability answer and the show, the order of
/// a rewarded video's reward and close. What it shows is drawn in the
/// window over the game (a clearly marked stand-in ad with a countdown and
/// a close button, a banner along the bottom of the safe area) and closes
/// itself after its scripted time; a player may close an interstitial
/// sooner with its close button once it shows.
///
/// Calls come on the main thread; events go to every receiver on the
/// scripted thread, and every call and event is a line of the services log.
/// The app key is never written there.
class Mediation {
 public:
  static constexpr const char* kService = "mediation";
  static constexpr const char* kNoFill = "code 509 : No ad to show";
  static constexpr const char* kRewardedPlacement = "DefaultRewardedVideo";

  static void Init(const std::string& appKey);
  static bool IsInitialized();
  static void SetConsent(bool consent);
  static void OnApplicationPause(bool paused);
  static void ValidateIntegration();

  static void LoadBanner(BannerSize size, BannerPosition position);
  static void DisplayBanner();
  static void HideBanner();
  static void DestroyBanner();
  /// A banner has loaded and is displayed.
  static bool BannerShowing();

  static void LoadInterstitial();
  static bool IsInterstitialReady();
  static void ShowInterstitial();

  /// Rewarded videos load by themselves once the client is initialised.
  static bool IsRewardedVideoAvailable();
  static void ShowRewardedVideo();

  /// A full-screen ad is on screen.
  static bool FullScreenAdShowing();
  /// What a player's tap on the ad's close button does (closable ads only).
  static void CloseFullScreenAd();
  /// What a player's tap on the interstitial's install button does.
  static void ClickFullScreenAd();
  /// What a player's tap on the banner does.
  static void ClickBanner();

  /// For the receivers (MediationEventReceiver registers itself).
  static void AddReceiver(std::shared_ptr<MediationEventReceiver::Shared> receiver);
  static void RemoveReceiver(const std::shared_ptr<MediationEventReceiver::Shared>& receiver);

  /// Forgets everything and takes the ads off the screen (tests, the end of a command).
  static void Reset();
};

}  // namespace service_clients
