#pragma once

namespace BriskInternal {

/// The interstitial pacing of the ads manager, in seconds. The settings asset
/// may change every field, and the A/B cohort may override each one under
/// the same name.
struct AdsAdvancedSettings {
  float delayBetweenInterstitial = 30;
  bool interstitialAtLaunch = false;
  bool interstitialOnResume = false;
  float launchInterstitialDelay = 3;
  float interstitialAtLaunchTimeOut = 10;
  float launchInterstitialMaxAdditionalDelayDueToRemoteSettingsFetch = 2;
  float resumeInterstitialDelay = 1;
  float interstitialOnResumeTimeOut = 10;
  float resumeInterstitialMinDelay = 30;
};

}  // namespace BriskInternal
