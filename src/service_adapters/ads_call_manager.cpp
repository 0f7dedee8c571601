/*
 * Forwards ad requests to one selected caller and carries its answers back to the game. The
 * listener a request brings is kept here, and the caller gets a listener owned by this object
 * instead, so it holds a single entry for the manager however many askers there are. Caller()
 * reads a handle afresh for each request, so a selected caller that has since been destroyed
 * counts as none. Full-screen reports take a separate path, through a plain function that Select
 * installs on the caller.
 */
#include "service_adapters/ads_call_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/singleton.h"

namespace Stepdash {
namespace {

using Slot = engine::Singleton<AdsCallManager>;

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

AdsCallManager* AdsCallManager::Instance() { return Slot::instance(); }

void AdsCallManager::Awake() { holder_ = Slot::Claim(this, /*silent=*/true); }

void AdsCallManager::OnDestroy() {
  // An instance that did not get the slot in Awake must leave the slot and the caller's handlers
  // alone when it goes.
  if (!holder_) return;
  // The caller's handlers point back here: they go with us.
  if (AdsCaller* caller = Caller()) {
    caller->onRewardedCanBeCalled.Remove(this);
    caller->onRewardedAdEnd = RewardedListener();
    caller->onFullScreenAd = nullptr;
  }
  Slot::Release(this);
  holder_ = false;
}

// The old caller loses its full-screen handler before Terminate, so what it reports while shutting
// down goes nowhere. Selecting the same caller again terminates it and initialises it anew.
void AdsCallManager::Select(AdsCaller* caller) {
  if (AdsCaller* previous = Caller()) {
    previous->onFullScreenAd = nullptr;
    previous->Terminate();
  }
  caller_ = caller;
  if (caller) {
    // Installed before Initialize, so a report made during start-up is heard.
    caller->onFullScreenAd = [this](bool showing) { OnFullScreenAd(showing); };
    caller->Initialize();
  }
}

bool AdsCallManager::InterstitialAvailable() {
  AdsCaller* caller = Caller();
  return caller && caller->InterstitialAvailable();
}

bool AdsCallManager::RewardedAdAvailable() {
  AdsCaller* caller = Caller();
  return caller && caller->RewardedAdAvailable();
}

void AdsCallManager::NotifyRewardedOpportunity(RewardedListener listener) {
  engine::Log::Info("AdsCallManager : NotifyRewardedOpportunity");
  // Stored before the caller is asked, because a caller may answer from inside the request.
  onRewardedCanBeCalled.Add(std::move(listener));
  if (AdsCaller* caller = Caller()) {
    caller->NotifyRewardedOpportunity(
        RewardedListener{this, [this](bool canBeCalled) { OnRewardedCanBeCalled(canBeCalled); }});
  }
}

void AdsCallManager::OnRewardedCanBeCalled(bool canBeCalled) {
  engine::Log::Info(std::string("AdsCallManager : OnRewardedCanBeCalled : ") +
                    BoolText(canBeCalled));
  onRewardedCanBeCalled.Invoke(canBeCalled);
}

void AdsCallManager::ShowRewardedAd(RewardedListener listener) {
  engine::Log::Info("AdsCallManager : ShowRewardedAd");
  // There is room for one requester: a second request before the end replaces the first, which
  // then hears nothing.
  onRewardAdEnd = std::move(listener);
  if (AdsCaller* caller = Caller()) {
    caller->ShowRewardedAd(
        RewardedListener(this, [this](bool success) { OnRewardedAdEnd(success); }));
  }
}

void AdsCallManager::OnRewardedAdEnd(bool success) {
  engine::Log::Info(std::string("AdsCallManager : OnRewardedAdEnd : ") + BoolText(success));
  onRewardAdEnd(success);
}

void AdsCallManager::OnFullScreenAd(bool showing) {
  engine::Log::Info(std::string("AdsCallManager : OnFullScreenAd : ") + BoolText(showing));
  // The event is static, so AdsManager can subscribe to it whether or not a call manager exists
  // yet.
  onFullScreenAd.Raise(showing);
}

void AdsCallManager::ShowInterstitial() {
  if (AdsCaller* caller = Caller()) caller->ShowInterstitial();
}

void AdsCallManager::ShowBanner(bool visible) {
  engine::Log::Info(std::string("AdsCallManager : ShowBanner : ") + BoolText(visible));
  if (AdsCaller* caller = Caller()) caller->ShowBanner(visible);
}

void AdsCallManager::DestroyBanner() {
  engine::Log::Info("AdsCallManager : DestroyBanner");
  if (AdsCaller* caller = Caller()) caller->DestroyBanner();
}

void AdsCallManager::DestroyInterstitial() {
  engine::Log::Info("AdsCallManager : DestroyInterstitial");
  if (AdsCaller* caller = Caller()) caller->DestroyInterstitial();
}

}  // namespace Stepdash
