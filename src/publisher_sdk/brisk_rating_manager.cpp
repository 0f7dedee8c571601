/*
 * Turns the end of a good game into a try at the store rating prompt. At start-up it hands the
 * shared rate box the store link, the conditions, the texts and a way to test the connection.
 * After that each reported game end is judged good or not, and a good one is counted on the box
 * before the box is asked to show. The box must be configured before the first report, and it
 * keeps the count, not the manager.
 */
#include "publisher_sdk/brisk_rating_manager.h"

#include <string>

#include "engine/core/singleton.h"
#include "engine/localisation/localisation.h"
#include "engine/platform/application.h"
#include "engine/platform/runtime_platform.h"
#include "packages/rate_box/rate_box.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/brisk_sdk_log.h"
#include "service_clients/network.h"

namespace BriskInternal {
namespace {

using Slot = engine::Singleton<BriskRatingManager>;
using packages::rate_box::RateBox;

// In the player's language, read again before each show so a language
// chosen since the start is the prompt's.
packages::rate_box::RateBoxTexts RatingTexts() {
  packages::rate_box::RateBoxTexts texts;
  texts.title = engine::Localisation::GetString("rating.title");
  texts.message = engine::Localisation::GetString("rating.message");
  texts.rateButtonText = engine::Localisation::GetString("rating.rate");
  texts.postponeButtonText = engine::Localisation::GetString("rating.later");
  // A player who will never rate can say so once, and is asked no more.
  texts.rejectButtonText = engine::Localisation::GetString("rating.never");
  return texts;
}

}  // namespace

BriskRatingManager* BriskRatingManager::Instance() { return Slot::instance(); }

void BriskRatingManager::Awake() {
  // A second manager that fails to claim the slot stops here, so the box keeps the configuration
  // it already has.
  if (!Slot::Claim(this)) return;
  packages::rate_box::RateBoxConditions conditions;
  // A minimum of 0 sessions holds nothing back, which leaves the good games, the delays and the
  // connection to decide.
  conditions.minSessionsCount = 0;
  conditions.minCustomEventsCount = MinimumGameCountBeforeRating();
  conditions.delayAfterInstallInSeconds = DelayAfterLaunchBeforeRatingInSeconds();
  conditions.delayAfterLaunchInSeconds = DelayAfterLaunchBeforeRatingInSeconds();
  conditions.postponeCooldownInSeconds = PostponeCooldownBeforeRatingInSeconds();
  conditions.requireInternetConnection = true;

  packages::rate_box::RateBoxSettings settings;
  settings.useIOSNativeReviewPopup = true;
  // Handed over as a function, so the network is looked at when the box asks and not once at
  // start-up.
  settings.isInternetReachable = [] {
    return service_clients::Network::CurrentReachability() != service_clients::Reachability::None;
  };

  // Built once from the settings of this moment: an appStoreId set later does not reach the box.
  const std::string url =
      RateBox::BuildStoreUrl(Brisk::BriskSDK::Settings().appStoreId,
                             engine::Application::identifier, engine::CurrentPlatform());
  RateBox::Instance().Init(url, conditions, RatingTexts(), settings);
}

void BriskRatingManager::OnDestroy() { Slot::Release(this); }

void BriskRatingManager::NotifyShowRateBoxOpportunity(bool bestScoreBeaten, bool success,
                                                      int level) {
  Brisk::BriskSDK::TrackEvent("rating_opportunity");
  // With level -1 only the best score counts, so a beaten best gives true even if success is
  // false. With level 7 only success counts, so a failed level gives false even with a new best
  // score.
  const bool mustShowRateBox = level == -1 ? bestScoreBeaten : success;
  BriskSDKLog::Log(std::string("BriskRatingManager : TryToShowRateBox : mustShowRateBox = ") +
                   BoolText(mustShowRateBox));
  if (mustShowRateBox) TryToShowRateBox();
}

void BriskRatingManager::TryToShowRateBox() {
  BriskSDKLog::Log("BriskRatingManager : TryToShowRateBox");
  // Counted before the try, so the fifth good game is already included when the minimum of 5 is
  // checked.
  RateBox::Instance().IncrementCustomCounter(1);
  ShowRateBox();
}

void BriskRatingManager::ShowRateBox() {
  BriskSDKLog::Log("BriskRatingManager : ShowRateBox");
  Brisk::BriskSDK::TrackEvent("rating_tryShow");
  RateBox& box = RateBox::Instance();
  box.SetTexts(RatingTexts());
  // The check only decides whether the event is sent. Show is called either way and the last word
  // stays with the box.
  if (box.CheckConditionsAreMet()) Brisk::BriskSDK::TrackEvent("rating_show");
  box.Show();
}

}  // namespace BriskInternal
