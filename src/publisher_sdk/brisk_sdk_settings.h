#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "publisher_sdk/ads_advanced_settings.h"
#include "publisher_sdk/cohort.h"

namespace BriskInternal {

struct IronSourceIDs {
  std::string appID;
};
struct IronSourcePlacementSettings {
  IronSourceIDs ios;
  IronSourceIDs android;
};
struct IronSourceTestPlacement {
  std::string placementName = "test placement";
  IronSourcePlacementSettings placementSettings;
};
struct AdMobID {
  std::string appID;
};
struct AdMobIDs {
  AdMobID ios;
  AdMobID android;
};

/// The SDK's settings asset ("BriskSDKSettings", a JSON file among the
/// shipped assets). The defaults are the constructor's; identifiers of
/// outside services are the build's and stay empty here.
class BriskSDKSettings {
 public:
  /// The asset's name: "<assets>/BriskSDKSettings.json".
  static constexpr const char* kAssetName = "BriskSDKSettings";

  static inline engine::Event<> onSettingsChange_AdsAdvancedSettings;

  bool rewardedAvailableInEditor = true;
  bool useEditorTestCohortInEditor = false;
  bool showBriskSDKDebugLogInEditor = false;
  bool showBriskSDKDebugLogInBuild = true;
  bool debugFirebaseRemoteConfig = false;
  bool useMediationTestSuite = false;
  bool useIronSourceTestDevices = false;
  bool useIronSourceTestPlacements = false;
  std::string nameOfTestPlacementToUse = "IronSource";
  bool debugRating = true;
  bool debugForceUseEditorTestCohort = false;
  int32_t debugForceUsePrivacyManagement = 0;
  std::string privacyPolicyLink;
  bool disablePrivacyManagement = true;
  bool forceAdsOptIn = true;
  bool forceAnalyticsOptIn = true;
  AdsAdvancedSettings adsAdvancedSettings;
  std::string faceBookAppName = "Brisk SDK Sample";
  std::string faceBookAppID;
  IronSourcePlacementSettings ironSource;
  AdMobIDs adMob;
  std::vector<std::string> ironSourceTestDevices;
  std::vector<IronSourceTestPlacement> ironSourceTestPlacements{
      IronSourceTestPlacement{"IronSource", {}}};
  std::string appStoreId;
  Brisk::Cohort defaultCohort;
  std::optional<Brisk::Cohort> editorTestCohort;
  std::optional<IronSourcePlacementSettings> selectedIronSourceTestPlacement;

  // Ours, beyond the publisher's list: bounds the SDK keeps to.
  /// Most analytics events kept while the services are not ready; beyond
  /// it the oldest is dropped with a warning.
  int32_t eventsBufferCapacity = 500;
  /// Seconds a remote-configuration fetch may take before the cohort is
  /// built from the defaults.
  float remoteConfigFetchTimeOut = 5;
  /// The IP-geolocation service's address (a build setting; empty: the
  /// service is never asked, and a request fails at once).
  std::string geolocalisationServiceUrl;
  /// Seconds the geolocation service may take to answer.
  float geolocalisationTimeOut = 5;
  /// The first start asks the geolocation service whether privacy
  /// management applies in the player's country (the privacy manager's
  /// country list), instead of following `disablePrivacyManagement`.
  bool useGeolocalisationForPrivacyManagement = false;

  /// The build's information switch for the SDK log.
  bool UseLog() const { return showBriskSDKDebugLogInBuild; }
  // Development switches: always off in the shipped build.
  bool DebugFirebaseRemoteConfig() const { return false; }
  bool UseMediationTestSuite() const { return false; }
  bool UseIronSourceTestDevices() const { return false; }
  bool UseIronSourceTestPlacements() const { return false; }
  bool DebugRating() const { return false; }
  bool DebugForceUseEditorTestCohort() const { return false; }
  bool DebugForceUsePrivacyManagement() const { return false; }

  /// The Android keys: the build targets Android.
  const IronSourceIDs& IronSourceIDsForPlatform() const { return ironSource.android; }
  const IronSourcePlacementSettings& SelectedIronSourceTestPlacement();
  const AdsAdvancedSettings& GetAdsAdvancedSettings() const { return adsAdvancedSettings; }
  /// Stores the record, then raises `onSettingsChange_AdsAdvancedSettings`.
  void SetAdsAdvancedSettings(const AdsAdvancedSettings& settings);
  void CopyDefaultCohortToEditorTestCohort() { editorTestCohort = Brisk::Cohort(defaultCohort); }

  /// Reads the asset's JSON over the defaults. A key it does not know or a
  /// value of the wrong type is skipped with a warning naming it; the other
  /// fields still load.
  static BriskSDKSettings FromJson(const nlohmann::json& document);
  /// Loads the asset from `path`; nothing when it is missing or not JSON
  /// (`error` says why).
  static std::optional<BriskSDKSettings> LoadFile(const std::string& path, std::string* error);
  /// The asset's place among the shipped assets.
  static std::string AssetPath();
};

}  // namespace BriskInternal
