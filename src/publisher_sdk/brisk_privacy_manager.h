#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace BriskInternal {

/// The player's data-protection choices, and the gate of the SDK's
/// services: only once the first-start step is over do analytics (and ads)
/// start. With privacy management off (the default) everything is accepted
/// silently on the first frame.
///
/// The consent pop-up and its screens are not part of this build yet: with
/// management on, the first step waits for a player's answer that cannot
/// come, so nothing is tracked (the safe side), with a warning.
class BriskPrivacyManager : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "BriskPrivacyManager";

  static inline engine::Event<bool> onSelectToManagePrivacy;

  std::vector<std::string> managedPrivacyCountryCode;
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
  /// The settings force it, or analytics and age are both consented.
  static bool IsAllowedToTrackData();
  static bool IsAllowedToPersonalizedAds();
  static bool HasSelectedIfManagePrivacy();

  void ShowPrivacySettings();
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
  bool initializationOver_ = false;
};

}  // namespace BriskInternal
