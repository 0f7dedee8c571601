#include "publisher_sdk/brisk_privacy_manager.h"

#include "engine/core/singleton.h"
#include "engine/storage/key_value_store.h"
#include "publisher_sdk/brisk_analytics_manager.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/brisk_sdk_log.h"

namespace BriskInternal {
namespace {

using Slot = engine::Singleton<BriskPrivacyManager>;
using engine::KeyValueStore;

bool Stored(const std::string& key) { return KeyValueStore::GetInt(key, 0) == 1; }

}  // namespace

BriskPrivacyManager* BriskPrivacyManager::Instance() { return Slot::instance(); }

bool BriskPrivacyManager::AnalyticsEnabled() { return Stored(analyticsEnabled_saveKey); }
bool BriskPrivacyManager::AdsEnabled() { return Stored(adsEnabled_saveKey); }
bool BriskPrivacyManager::AgeEnabled() { return Stored(ageEnabled_saveKey); }
bool BriskPrivacyManager::HasBeenWelcomed() { return Stored(hasBeenWelcomed_saveKey); }
bool BriskPrivacyManager::ManagePrivacy() { return Stored(managePrivacy_saveKey); }

bool BriskPrivacyManager::IsAllowedToTrackData() {
  return Brisk::BriskSDK::Settings().forceAnalyticsOptIn || (AnalyticsEnabled() && AgeEnabled());
}

bool BriskPrivacyManager::IsAllowedToPersonalizedAds() {
  return Brisk::BriskSDK::Settings().forceAdsOptIn || (AdsEnabled() && AgeEnabled());
}

bool BriskPrivacyManager::HasSelectedIfManagePrivacy() {
  const BriskPrivacyManager* manager = Instance();
  return manager && manager->hasSelectedIfManagePrivacy;
}

void BriskPrivacyManager::Awake() { Slot::Claim(this); }

void BriskPrivacyManager::OnDestroy() { Slot::Release(this); }

void BriskPrivacyManager::Start() {
  if (HasBeenWelcomed()) {
    OnSelectToManagePrivacy();
    InitializationOver();
    return;
  }
  KeyValueStore::SetInt(analyticsEnabled_saveKey, 0);
  KeyValueStore::SetInt(adsEnabled_saveKey, 0);
  KeyValueStore::SetInt(ageEnabled_saveKey, 0);
  Initialize_SelectIfUsePrivacyManagement(!Brisk::BriskSDK::Settings().disablePrivacyManagement,
                                          "DontUseGeolocalisation");
}

void BriskPrivacyManager::Initialize_SelectIfUsePrivacyManagement(bool usePrivacyManagement,
                                                                  const std::string& countryCode) {
  if (usePrivacyManagement) {
    SelectToManagePrivacy(true, countryCode);
    BriskSDKLog::LogWarning(
        "BriskPrivacyManager : Initialize_SelectIfUsePrivacyManagement : this build has no "
        "privacy pop-up yet; nothing is tracked until the player has answered it");
    return;
  }
  SelectToManagePrivacy(false, countryCode);
  KeyValueStore::SetInt(analyticsEnabled_saveKey, 1);
  KeyValueStore::SetInt(adsEnabled_saveKey, 1);
  KeyValueStore::SetInt(ageEnabled_saveKey, 1);
  SetWelcome();
}

void BriskPrivacyManager::ShowPrivacySettings() {
  BriskSDKLog::LogWarning(
      "BriskPrivacyManager : ShowPrivacySettings : this build has no privacy pop-up yet");
}

void BriskPrivacyManager::SelectToManagePrivacy(bool managePrivacy,
                                                const std::string& countryCode) {
  BriskSDKLog::Log(std::string("BriskPrivacyManager : SelectToManagePrivacy : managePrivacy = ") +
                   BoolText(managePrivacy) + " | countryCode = " + countryCode);
  KeyValueStore::SetInt(managePrivacy_saveKey, managePrivacy ? 1 : 0);
  OnSelectToManagePrivacy();
}

void BriskPrivacyManager::OnSelectToManagePrivacy() {
  hasSelectedIfManagePrivacy = true;
  onSelectToManagePrivacy.Raise(ManagePrivacy());
}

void BriskPrivacyManager::SetWelcome() {
  if (!HasBeenWelcomed()) {
    KeyValueStore::SetInt(hasBeenWelcomed_saveKey, 1);
    Brisk::BriskSDK::TrackEvent("privacy_settings", std::vector<Brisk::EventProperty>{
                                                        {"analyticsEnabled", AnalyticsEnabled()},
                                                        {"adsEnabled", AdsEnabled()},
                                                        {"ageEnabled", AgeEnabled()},
                                                        {"firstIntention", true},
                                                    });
  }
  InitializationOver();
}

void BriskPrivacyManager::InitializationOver() {
  if (initializationOver_) return;
  initializationOver_ = true;
  BriskSDKLog::Log("BriskPrivacyManager : InitializationOver");
  // The ads manager starts here first once it is part of the SDK.
  if (BriskAnalyticsManager* analytics = BriskAnalyticsManager::Instance()) analytics->Initialize();
}

}  // namespace BriskInternal
