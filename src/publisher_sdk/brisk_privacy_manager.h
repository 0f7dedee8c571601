#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "publisher_sdk/geolocalisation_data.h"

namespace BriskInternal {

class PrivacySettingsPopUp;
class PrivacyToggleBase;

/// The player's data-protection choices, and the gate of the SDK's
/// services: only once the first-start step is over do ads and analytics
/// start. With privacy management off (the default) everything is accepted
/// silently on the first frame; with it on, the welcome pop-up waits for
/// the player's answer. The data-settings screen can be opened at any time
/// afterwards to change the consents.
///
/// The settings' force flags answer for the player only until the first
/// step is over: from then on the stored consents decide, so an opt-out on
/// the data-settings screen is honoured even where the publisher forces
/// the opt-in at first (a screen that took an opt-out and went on tracking
/// would report a choice it did not respect).
class BriskPrivacyManager : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "BriskPrivacyManager";

  static inline engine::Event<bool> onSelectToManagePrivacy;

  engine::Ref<PrivacySettingsPopUp> popUp;
  engine::Ref<PrivacyToggleBase> analyticsToggle;
  engine::Ref<PrivacyToggleBase> adsToggle;
  engine::Ref<PrivacyToggleBase> ageToggle;
  /// Lower-case country codes for the country-based selection.
  std::vector<std::string> managedPrivacyCountryCode;
  /// The list names the countries where management does not apply.
  bool useManagedListAsExclusionList = true;

  static inline const std::string analyticsEnabled_saveKey = "BriskPrivacyManager_AnalyticsEnabled";
  static inline const std::string adsEnabled_saveKey = "BriskPrivacyManager_AdsEnabled";
  static inline const std::string ageEnabled_saveKey = "BriskPrivacyManager_AgeEnabled";
  static inline const std::string hasBeenWelcomed_saveKey = "BriskPrivacyManager_HasBeenWelcomed_2";
  static inline const std::string managePrivacy_saveKey = "BriskPrivacyManager_ManagePrivacy";

  bool hasSelectedIfManagePrivacy = false;

  static BriskPrivacyManager* Instance();

  static bool AnalyticsEnabled();
  static bool AdsEnabled();
  static bool AgeEnabled();
  static bool HasBeenWelcomed();
  static bool ManagePrivacy();
  /// Before the first step is over: the settings force it, or analytics and
  /// age are consented. Afterwards: analytics and age are consented.
  static bool IsAllowedToTrackData();
  /// As `IsAllowedToTrackData`, for personalised ads and age.
  static bool IsAllowedToPersonalizedAds();
  static bool HasSelectedIfManagePrivacy();

  /// Opens the pop-up on its data-settings screen.
  void ShowPrivacySettings();
  void OnClick_OK_WelcomeScreen();
  void OnClick_ManageDataSettings_WelcomeScreen();
  void OnClick_OK_DataSettingsScreen();
  void OnClick_Back_DataSettingsScreen();

  void Initialize_SelectIfUsePrivacyManagement(bool usePrivacyManagement,
                                               const std::string& countryCode);
  /// The first step is over: ads, then analytics, start (once per run).
  void InitializationOver();
  bool IsInitializationOver() const { return initializationOver_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SelectToManagePrivacy(bool managePrivacy, const std::string& countryCode);
  void OnSelectToManagePrivacy();
  void SetWelcome();
  void TrackPrivacySettings(bool firstIntention);
  void OnGeolocalisationFetchSuccess(const GeolocalisationData& data);
  void OnGeolocalisationFetchFail();
  PrivacySettingsPopUp* PopUp(const char* operation) const;

  bool initializationOver_ = false;
};

}  // namespace BriskInternal
