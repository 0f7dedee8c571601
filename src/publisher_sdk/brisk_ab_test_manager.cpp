/*
 * Keeps the player's cohort and lets it override the ad pacing settings. Awake claims the single
 * instance and creates the remote configuration source, Start plugs this manager into that source,
 * and SetCohort stores a cohort, rewrites the settings and then tells the listeners. The static
 * queries can be called at any time, as they check for a missing manager or cohort.
 */
#include "publisher_sdk/brisk_ab_test_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/brisk_sdk_log.h"
#include "publisher_sdk/brisk_utility.h"
#include "publisher_sdk/firebase_remote_config_manager.h"

namespace BriskInternal {
namespace {

using Slot = engine::Singleton<BriskABTestManager>;

}  // namespace

BriskABTestManager* BriskABTestManager::Instance() { return Slot::instance(); }

bool BriskABTestManager::IsCohortSet() {
  const BriskABTestManager* manager = Instance();
  return manager && manager->cohort.has_value();
}

// IsCohortSet has checked both the manager and the cohort, so the two dereferences here need no
// test of their own.
int64_t BriskABTestManager::CohortVariantID() {
  return IsCohortSet() ? Instance()->cohort->variantID : 0;
}

std::string BriskABTestManager::ToString() const {
  return gameObject()->name() + " (" + kTypeName + ")";
}

void BriskABTestManager::Awake() {
  // When the claim fails no source is created, so Start finds subManager empty and plugs nothing
  // in.
  if (!Slot::Claim(this)) return;
  subManager = BriskUtility::CreateSubManager<FirebaseRemoteConfigManager>(transform());
}

void BriskABTestManager::Start() {
  if (ABTestManagerBase* source = subManager.Get()) source->Plug(this);
}

void BriskABTestManager::OnDestroy() { Slot::Release(this); }

void BriskABTestManager::SetCohort(const Brisk::Cohort& newCohort) {
  BriskSDKLog::Log("BriskABTestManager : this = " + ToString() +
                   " : SetCohort : " + newCohort.ToString());
  cohort = newCohort;
  // A copy starts with empty tables; the stored cohort answers by name as the given one does.
  cohort->stringByName = newCohort.stringByName;
  cohort->intByName = newCohort.intByName;
  cohort->floatByName = newCohort.floatByName;
  cohort->boolByName = newCohort.boolByName;
  cohort->colorByName = newCohort.colorByName;
  BriskSDKLog::Log("BriskABTestManager : OnCohortSet : cohort = " + cohort->ToString());

  BriskSDKSettings& settings = Brisk::BriskSDK::Settings();
  // The changes are made on a copy and stored once at the end, so the settings never hold a
  // half-applied cohort.
  AdsAdvancedSettings ads = settings.GetAdsAdvancedSettings();
  const Brisk::Cohort& c = *cohort;
  // The cohort's values are looked up by these exact strings, so renaming one here cuts it off
  // from the remote configuration that supplies it.
  c.TryGetFloat("delayBetweenInterstitial", ads.delayBetweenInterstitial);
  c.TryGetBool("interstitialAtLaunch", ads.interstitialAtLaunch);
  c.TryGetBool("interstitialOnResume", ads.interstitialOnResume);
  c.TryGetFloat("launchInterstitialDelay", ads.launchInterstitialDelay);
  c.TryGetFloat("interstitialAtLaunchTimeOut", ads.interstitialAtLaunchTimeOut);
  c.TryGetFloat("launchInterstitialMaxAdditionalDelayDueToRemoteSettingsFetch",
                ads.launchInterstitialMaxAdditionalDelayDueToRemoteSettingsFetch);
  c.TryGetFloat("resumeInterstitialDelay", ads.resumeInterstitialDelay);
  c.TryGetFloat("interstitialOnResumeTimeOut", ads.interstitialOnResumeTimeOut);
  c.TryGetFloat("resumeInterstitialMinDelay", ads.resumeInterstitialMinDelay);
  settings.SetAdsAdvancedSettings(ads);

  // Raised last, so a listener that reads the settings finds the cohort's values already stored.
  onCohortSet.Raise(*cohort);
}

}  // namespace BriskInternal
