#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "publisher_sdk/brisk_sdk_settings.h"
#include "publisher_sdk/cohort.h"
#include "publisher_sdk/event_property.h"

namespace BriskInternal {
class BriskPrivacyManager;
class BriskAnalyticsManager;
class BriskABTestManager;
class BriskAdsManager;
class BriskRatingManager;
}  // namespace BriskInternal

namespace Brisk {

/// The publisher SDK as the game sees it. Main thread only; meant to be
/// called once the SDK root (`BriskSDKManager`) exists.
class BriskSDK {
 public:
  static constexpr const char* version = "v0.1.8_IronSource";

  static inline engine::Event<int> onGameStart;
  static inline engine::Event<int, bool, int> onGameEnd;
  /// Ours: true when a full-screen ad (interstitial or rewarded video) has
  /// come over the game, false when it has gone. The game pauses under it.
  static inline engine::StaticEvent<bool> onFullScreenAd;

  static inline const std::string gamesCountSaveKey = "BriskSDK_GameCount";
  static inline const std::string bestScoreSaveKey = "BriskSDK_BestScore";

  /// Real seconds since start-up (on the engine's clock) of the last game start.
  static inline double lastGameStartTime = 0;
  static inline bool gameStarted = false;

  /// The settings asset, loaded on first use. A missing or damaged asset
  /// gives the constructor's defaults, with a warning.
  static BriskInternal::BriskSDKSettings& Settings();
  static void SetSettings(const BriskInternal::BriskSDKSettings& settings);

  static int GamesCount();
  static int BestScore();

  static BriskInternal::BriskPrivacyManager* BriskPrivacyManager();
  static BriskInternal::BriskAnalyticsManager* AnalyticsManager();
  static BriskInternal::BriskAdsManager* AdsManager();
  static BriskInternal::BriskABTestManager* ABTestManager();
  static BriskInternal::BriskRatingManager* RatingManager();

  static void ShowPrivacySettings();
  /// Also called at once with the stored choice when it is already made.
  static engine::Event<bool>::Token AddSelectToManagePrivacyListener(
      std::function<void(bool)> listener);
  static void RemoveSelectToManagePrivacyListener(engine::Event<bool>::Token token);
  /// Also called at once with the cohort when it is already set.
  static engine::Event<const Cohort&>::Token AddSetCohortListener(
      std::function<void(const Cohort&)> listener);
  static void RemoveSetCohortListener(engine::Event<const Cohort&>::Token token);

  static void NotifyGameStart(int level);
  /// Ignored without a game started; counts the game, keeps the best score
  /// and gives the rating prompt its chance.
  static void NotifyGameEnd(int score, bool success, int level);

  static void TrackEvent(const std::string& eventName);
  static void TrackEvent(const std::string& eventName, const EventProperties& eventProperties);

  // Forwarded to the ads manager.
  static void ShowBanner();
  static void HideBanner();
  static void NotifyInterstitialOpportunity();
  static void NotifyRewardedOpportunity(const std::function<void(bool)>& onRewardedCanBeCalled);
  static void ShowRewarded(const std::function<void(bool)>& onRewardedEnd);
  static void ShowMediationTestSuite();

  /// Forgets the run's state (game in progress, loaded settings, the
  /// services' shared start-up, queued hand-offs). The end of a command, tests.
  static void ResetForNextRun();
};

}  // namespace Brisk
