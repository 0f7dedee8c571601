#include "scenes/ads_setup.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "service_adapters/ads_call_manager.h"
#include "service_adapters/ads_caller_selector.h"
#include "service_adapters/ads_manager.h"
#include "service_adapters/brisk_sdk_ads_caller.h"
#include "service_adapters/interstitial_placement.h"

namespace scenes {

using engine::GameObject;

void AddAdsToRaceScene() {
  if (!Stepdash::AdsManager::Instance()) {
    GameObject* ads = GameObject::Create("AdsManager");
    engine::DontDestroyOnLoad(ads);
    // The call manager first: the caller's selector picks with it when created.
    ads->AddComponent<Stepdash::AdsCallManager>();
    ads->AddComponent<Stepdash::AdsManager>();
    GameObject* caller = GameObject::Create("BriskSDKAdsCaller", ads->transform());
    caller->AddComponent<Stepdash::BriskSDKAdsCaller>();
    caller->AddComponent<Stepdash::AdsCallerSelector_Always>();
  }
  // An interstitial when the race ends, over the end screen.
  GameObject::Create("InterstitialPlacementOnLevelCompleted")
      ->AddComponent<Stepdash::InterstitialPlacementOnLevelCompleted>();
  // Not at the fall itself: the continue offer comes first, and an ad over it
  // would hide it. Once the game over is final.
  GameObject::Create("InterstitialPlacementOnGameOverConfirmed")
      ->AddComponent<Stepdash::InterstitialPlacementOnGameOverConfirmed>();
}

}  // namespace scenes
