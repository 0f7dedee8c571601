#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace BriskInternal {

/// The base of an ad-service adapter. The overridable operations log their
/// base line (overrides call the base first, then do the network work); the
/// notifications hand what the network reported to the ads manager: the
/// four request/created ones at once (the adapter raises them itself from
/// main-thread calls), every other one on the main thread's next frame,
/// whatever thread the network reported on.
class AdsManagerBase : public engine::Behaviour {
 public:
  virtual bool BannerAvailable() { return false; }
  virtual bool InterstitialAvailable() { return false; }
  virtual bool RewardedAvailable() { return false; }
  virtual void InitializeAdsManager();
  virtual void UpdatePrivacySettings();
  virtual void ShowBanner();
  virtual void HideBanner();
  virtual void ShowInterstitial();
  virtual void ShowRewarded();
  virtual void ShowMediationTestSuite();

  /// The adapter as the log lines name it: "<object name> (<type>)".
  virtual std::string ToString() const;

  void OnBannerRequest();
  void OnBannerCreated();
  void OnBannerStart(const std::string& guid, const std::string& network);
  void OnBannerLoadingFailure(const std::string& guid);
  void OnBannerClick(const std::string& guid);
  void OnInterstitialRequest();
  void OnInterstitialLoaded(float loadDurationInSeconds, const std::string& guid,
                            const std::string& network);
  void OnInterstitialLoadingFailure(float loadDurationInSeconds, const std::string& error,
                                    const std::string& guid);
  void OnInterstitialStart(const std::string& guid);
  void OnInterstitialEnd(const std::string& guid);
  void OnInterstitialClick(const std::string& guid);
  void OnRewardedRequest();
  void OnRewardedLoaded(float loadDurationInSeconds, const std::string& guid,
                        const std::string& network);
  void OnRewardedLoadingFailure(float loadDurationInSeconds, const std::string& error,
                                const std::string& guid);
  void OnRewardedStart(const std::string& guid);
  void OnRewardedEnd(bool success, const std::string& guid);
  void OnRewardedClick(const std::string& guid);
  // Ours, beyond the publisher's list, so nothing is left waiting:
  /// The rewarded video could not be shown: its requester is told false.
  void OnRewardedShowFailure(const std::string& error, const std::string& guid);
  /// A full-screen ad (interstitial or rewarded) has come over the game, or gone.
  void OnFullScreenAd(bool showing);
};

}  // namespace BriskInternal
