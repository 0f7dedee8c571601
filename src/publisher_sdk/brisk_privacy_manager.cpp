/*
 * Decides on first start whether the player must be asked for consent, stores the answers as 0 or
 * 1 in the key-value store, and then starts ads and analytics. Start either finds the first step
 * done in an earlier run or picks a path from the settings or the player's country: silent
 * acceptance, or the welcome pop-up whose buttons call the OnClick methods. These paths meet in
 * InitializationOver, which a first start reaches through SetWelcome. The static getters read the
 * store on each call, so a changed consent counts at once and no instance is needed.
 */
#include "publisher_sdk/brisk_privacy_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/singleton.h"
#include "engine/storage/key_value_store.h"
#include "publisher_sdk/brisk_ads_manager.h"
#include "publisher_sdk/brisk_analytics_manager.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/brisk_sdk_log.h"
#include "publisher_sdk/geolocalisation_utility.h"
#include "publisher_sdk/privacy_settings_pop_up.h"
#include "publisher_sdk/privacy_toggle_base.h"

namespace BriskInternal {
namespace {

using Slot = engine::Singleton<BriskPrivacyManager>;
using engine::KeyValueStore;

// A key that was never written reads as 0, so an unanswered question counts as no.
bool Stored(const std::string& key) { return KeyValueStore::GetInt(key, 0) == 1; }

void StoreConsents(bool analytics, bool ads, bool age) {
  KeyValueStore::SetInt(BriskPrivacyManager::analyticsEnabled_saveKey, analytics ? 1 : 0);
  KeyValueStore::SetInt(BriskPrivacyManager::adsEnabled_saveKey, ads ? 1 : 0);
  KeyValueStore::SetInt(BriskPrivacyManager::ageEnabled_saveKey, age ? 1 : 0);
}

// A toggle that is not connected counts as a refusal, so consent is never recorded without a
// control that shows it.
bool ToggleState(const engine::Ref<PrivacyToggleBase>& toggle, const char* name) {
  const PrivacyToggleBase* t = toggle.Get();
  if (!t) {
    BriskSDKLog::LogWarning(
        std::string("BriskPrivacyManager : OnClick_OK_DataSettingsScreen : no ") + name +
        " toggle; stored as off");
    return false;
  }
  return t->IsOn();
}

}  // namespace

BriskPrivacyManager* BriskPrivacyManager::Instance() { return Slot::instance(); }

bool BriskPrivacyManager::AnalyticsEnabled() { return Stored(analyticsEnabled_saveKey); }
bool BriskPrivacyManager::AdsEnabled() { return Stored(adsEnabled_saveKey); }
bool BriskPrivacyManager::AgeEnabled() { return Stored(ageEnabled_saveKey); }
bool BriskPrivacyManager::HasBeenWelcomed() { return Stored(hasBeenWelcomed_saveKey); }
bool BriskPrivacyManager::ManagePrivacy() { return Stored(managePrivacy_saveKey); }

// The age consent is needed as well: analytics 1 with age 0 gives false. With forceAnalyticsOptIn
// set and the consents at 0, the answer is true until the welcome flag is stored and false from
// then on.
bool BriskPrivacyManager::IsAllowedToTrackData() {
  const bool consented = AnalyticsEnabled() && AgeEnabled();
  if (HasBeenWelcomed()) return consented;
  return Brisk::BriskSDK::Settings().forceAnalyticsOptIn || consented;
}

bool BriskPrivacyManager::IsAllowedToPersonalizedAds() {
  const bool consented = AdsEnabled() && AgeEnabled();
  if (HasBeenWelcomed()) return consented;
  return Brisk::BriskSDK::Settings().forceAdsOptIn || consented;
}

// Unlike the stored choices, this flag belongs to the instance and starts as false in each run;
// without an instance the answer is false too.
bool BriskPrivacyManager::HasSelectedIfManagePrivacy() {
  const BriskPrivacyManager* manager = Instance();
  return manager && manager->hasSelectedIfManagePrivacy;
}

void BriskPrivacyManager::Awake() { Slot::Claim(this); }

void BriskPrivacyManager::OnDestroy() { Slot::Release(this); }

void BriskPrivacyManager::Start() {
  if (HasBeenWelcomed()) {
    // The flag and the event do not outlast a run, so the choice stored earlier is announced again
    // for this run's listeners.
    OnSelectToManagePrivacy();
    InitializationOver();
    return;
  }
  // A first start that was left before an answer comes through here again, so the consents are put
  // back to 0 each time.
  StoreConsents(false, false, false);
  if (Brisk::BriskSDK::Settings().useGeolocalisationForPrivacyManagement) {
    // The answer may arrive after this manager is gone. The callbacks therefore hold a Ref and
    // check it, where a plain pointer would dangle. Until one of them runs, the first step stays
    // open.
    engine::Ref<BriskPrivacyManager> self(this);
    GeolocalisationUtility::FetchGeolocalisationData(
        this,
        [self](const GeolocalisationData& data) {
          if (BriskPrivacyManager* manager = self.Get())
            manager->OnGeolocalisationFetchSuccess(data);
        },
        [self] {
          if (BriskPrivacyManager* manager = self.Get()) manager->OnGeolocalisationFetchFail();
        });
    return;
  }
  // The second argument takes the place of a country code and is only logged.
  Initialize_SelectIfUsePrivacyManagement(!Brisk::BriskSDK::Settings().disablePrivacyManagement,
                                          "DontUseGeolocalisation");
}

void BriskPrivacyManager::OnGeolocalisationFetchSuccess(const GeolocalisationData& data) {
  BriskSDKLog::Log("BriskPrivacyManager : OnGeolocalisationFetchSuccess : geolocalisationData = " +
                   data.ToString());
  // The list holds lower-case codes, so "FR" must become "fr" to match. The lambda takes an
  // unsigned char because tolower is undefined for negative values other than EOF.
  std::string code = data.countryCode;
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool listed = std::find(managedPrivacyCountryCode.begin(), managedPrivacyCountryCode.end(),
                                code) != managedPrivacyCountryCode.end();
  // With a list of just "us" used as an exclusion list, "us" is not managed and "fr" is; with the
  // flag off it is the other way round. An empty exclusion list means management everywhere.
  Initialize_SelectIfUsePrivacyManagement(useManagedListAsExclusionList ? !listed : listed, code);
}

void BriskPrivacyManager::OnGeolocalisationFetchFail() {
  // Not knowing where the player is, ask them.
  Initialize_SelectIfUsePrivacyManagement(true, "undefined");
}

void BriskPrivacyManager::Initialize_SelectIfUsePrivacyManagement(bool usePrivacyManagement,
                                                                  const std::string& countryCode) {
  if (usePrivacyManagement) {
    // Stored and announced before the pop-up opens, so listeners know the choice while the player
    // is still reading.
    SelectToManagePrivacy(true, countryCode);
    if (PrivacySettingsPopUp* pop = PopUp("Initialize_SelectIfUsePrivacyManagement")) {
      pop->OpenOnWelcomeScreen();
    }
    // The first step is still open here: ads and analytics wait until a button handler reaches
    // SetWelcome.
    return;
  }
  SelectToManagePrivacy(false, countryCode);
  // The consents must be stored before SetWelcome, which reports them and starts the services that
  // depend on them.
  StoreConsents(true, true, true);
  SetWelcome();
}

PrivacySettingsPopUp* BriskPrivacyManager::PopUp(const char* operation) const {
  PrivacySettingsPopUp* pop = popUp.Get();
  if (!pop) {
    // Without a pop-up nobody can answer: nothing is tracked meanwhile.
    BriskSDKLog::LogWarning(std::string("BriskPrivacyManager : ") + operation +
                            " : no privacy pop-up; nothing is shown");
  }
  return pop;
}

void BriskPrivacyManager::ShowPrivacySettings() {
  if (PrivacySettingsPopUp* pop = PopUp("ShowPrivacySettings")) pop->OpenOnDataSettingsScreen();
}

void BriskPrivacyManager::OnClick_OK_WelcomeScreen() {
  StoreConsents(true, true, true);
  // Read directly rather than through PopUp: with no pop-up there is nothing to close, and the
  // answer still counts.
  if (PrivacySettingsPopUp* pop = popUp.Get()) pop->Close();
  SetWelcome();
}

void BriskPrivacyManager::OnClick_ManageDataSettings_WelcomeScreen() {
  if (PrivacySettingsPopUp* pop = PopUp("OnClick_ManageDataSettings_WelcomeScreen"))
    pop->OpenOnDataSettingsScreen();
}

void BriskPrivacyManager::OnClick_OK_DataSettingsScreen() {
  StoreConsents(ToggleState(analyticsToggle, "analytics"), ToggleState(adsToggle, "ads"),
                ToggleState(ageToggle, "age"));
  if (PrivacySettingsPopUp* pop = popUp.Get()) pop->Close();
  // On the first answer the services have not been started yet, so SetWelcome starts them and
  // there is nothing to update. Later answers go to the running services below, after the new
  // consents are in the store.
  if (!HasBeenWelcomed()) {
    SetWelcome();
    return;
  }
  if (BriskAdsManager* ads = BriskAdsManager::Instance()) ads->UpdatePrivacySettings();
  if (BriskAnalyticsManager* analytics = BriskAnalyticsManager::Instance())
    analytics->UpdatePrivacySettings();
  TrackPrivacySettings(false);
}

void BriskPrivacyManager::OnClick_Back_DataSettingsScreen() {
  PrivacySettingsPopUp* pop = PopUp("OnClick_Back_DataSettingsScreen");
  if (!pop) return;
  // Going back stores nothing. Before the welcome is done it returns to the welcome screen, since
  // closing the pop-up would leave the first step without an answer.
  if (HasBeenWelcomed()) {
    pop->Close();
  } else {
    pop->OpenOnWelcomeScreen();
  }
}

void BriskPrivacyManager::SelectToManagePrivacy(bool managePrivacy,
                                                const std::string& countryCode) {
  BriskSDKLog::Log(std::string("BriskPrivacyManager : SelectToManagePrivacy : managePrivacy = ") +
                   BoolText(managePrivacy) + " | countryCode = " + countryCode);
  KeyValueStore::SetInt(managePrivacy_saveKey, managePrivacy ? 1 : 0);
  OnSelectToManagePrivacy();
}

void BriskPrivacyManager::OnSelectToManagePrivacy() {
  // Set before the event is raised, so a listener that asks HasSelectedIfManagePrivacy already
  // gets true. Code that subscribes later can use this flag with ManagePrivacy instead.
  hasSelectedIfManagePrivacy = true;
  onSelectToManagePrivacy.Raise(ManagePrivacy());
}

void BriskPrivacyManager::SetWelcome() {
  // The stored flag lets the first-intention event go out only once, even over several runs. From
  // this write on, the settings' force flags no longer count.
  if (!HasBeenWelcomed()) {
    KeyValueStore::SetInt(hasBeenWelcomed_saveKey, 1);
    TrackPrivacySettings(true);
  }
  InitializationOver();
}

// The values are read back from the store, so callers must store the consents first.
void BriskPrivacyManager::TrackPrivacySettings(bool firstIntention) {
  Brisk::BriskSDK::TrackEvent("privacy_settings", std::vector<Brisk::EventProperty>{
                                                      {"analyticsEnabled", AnalyticsEnabled()},
                                                      {"adsEnabled", AdsEnabled()},
                                                      {"ageEnabled", AgeEnabled()},
                                                      {"firstIntention", firstIntention},
                                                  });
}

void BriskPrivacyManager::InitializationOver() {
  if (initializationOver_) return;
  // Set before the managers are started, so a call made from within their Initialize returns at
  // once. A manager without an instance at this moment is skipped, and a later call does not make
  // up for it.
  initializationOver_ = true;
  BriskSDKLog::Log("BriskPrivacyManager : InitializationOver");
  if (BriskAdsManager* ads = BriskAdsManager::Instance()) ads->Initialize();
  if (BriskAnalyticsManager* analytics = BriskAnalyticsManager::Instance()) analytics->Initialize();
}

}  // namespace BriskInternal
