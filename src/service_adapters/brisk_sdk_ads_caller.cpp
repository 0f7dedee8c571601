/*
 * Turns the ad requests of the base class into calls of the publisher SDK and feeds the SDK's
 * callbacks back through the base's Notify methods. The rewarded callbacks hold a handle to this
 * object, while the full-screen subscription captures it directly and so has to end no later than
 * the object does. Availability of a rewarded video is remembered from the SDK's last answer, not
 * asked afresh.
 */
#include "service_adapters/brisk_sdk_ads_caller.h"

#include <string>

#include "engine/core/log.h"
#include "publisher_sdk/brisk_sdk.h"

namespace Stepdash {
namespace {

using Brisk::BriskSDK;

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

bool BriskSDKAdsCaller::RewardedAdAvailable() {
  engine::Log::Info(
      std::string("BriskSDKAdsCaller : RewardedAdAvailable : rewardedCanBeCalled = ") +
      BoolText(rewardedCanBeCalled));
  // False until an opportunity has been asked for and the SDK has answered yes.
  return rewardedCanBeCalled;
}

void BriskSDKAdsCaller::ShowBanner(bool visible) {
  engine::Log::Info(std::string("BriskSDKAdsCaller : ShowBanner : ") + BoolText(visible));
  // A request to hide must hide: showing whatever was asked left the banner
  // up over screens that need the room.
  if (visible) {
    BriskSDK::ShowBanner();
  } else {
    BriskSDK::HideBanner();
  }
}

void BriskSDKAdsCaller::DestroyBanner() {
  engine::Log::Info("BriskSDKAdsCaller : DestroyBanner");
  // Destroying makes the same SDK call as hiding.
  BriskSDK::HideBanner();
}

void BriskSDKAdsCaller::DestroyInterstitial() {
  engine::Log::Info("BriskSDKAdsCaller : DestroyInterstitial");
}

void BriskSDKAdsCaller::ShowInterstitial() {
  engine::Log::Info("BriskSDKAdsCaller : ShowInterstitial");
  // Passed on as an opportunity, so returning from here does not mean an ad was shown.
  BriskSDK::NotifyInterstitialOpportunity();
}

void BriskSDKAdsCaller::NotifyRewardedOpportunity() {
  engine::Log::Info("BriskSDKAdsCaller : NotifyRewardedOpportunity");
  // The answer may come after this object is destroyed; the handle then yields null and the answer
  // is dropped.
  BriskSDK::NotifyRewardedOpportunity([ref = engine::Ref<BriskSDKAdsCaller>(this)](bool v) {
    BriskSDKAdsCaller* self = ref.Get();
    if (!self) return;
    engine::Log::Info(std::string("BriskSDKAdsCaller : OnRewardedCanBeCalled : canBeCalled = ") +
                      BoolText(v));
    // Stored before the listeners are told, so one that checks RewardedAdAvailable from its answer
    // sees the new value.
    self->rewardedCanBeCalled = v;
    self->NotifyRewardedCanBeCalled(v);
  });
}

void BriskSDKAdsCaller::ShowRewardedAd() {
  engine::Log::Info("BriskSDKAdsCaller : ShowRewardedAd");
  BriskSDK::ShowRewarded([ref = engine::Ref<BriskSDKAdsCaller>(this)](bool v) {
    BriskSDKAdsCaller* self = ref.Get();
    if (!self) return;
    engine::Log::Info(std::string("BriskSDKAdsCaller : OnRewardedEnd : success = ") + BoolText(v));
    self->NotifyRewardAdEnd(v);
  });
}

void BriskSDKAdsCaller::Initialize() {
  engine::Log::Info("BriskSDKAdsCaller : Initialize");
  fullScreenAd_ = engine::Subscription(BriskSDK::onFullScreenAd,
                                       [this](bool showing) { NotifyFullScreenAd(showing); });
}

void BriskSDKAdsCaller::Terminate() {
  engine::Log::Info("BriskSDKAdsCaller : Terminate");
  fullScreenAd_.Reset();
}

// Covers destruction without a Terminate, which would otherwise leave the subscription calling a
// dead object.
void BriskSDKAdsCaller::OnDestroy() { fullScreenAd_.Reset(); }

}  // namespace Stepdash
