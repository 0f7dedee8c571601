#include "service_adapters/continue_manager_ads.h"

#include "engine/core/log.h"
#include "service_adapters/ads_manager.h"

namespace GameFramework::SimpleGame {

void ContinueManager_Ads::NotifyContinueOpportunity(std::function<void(bool)> answer) {
  onContinueCanBeCalled = std::move(answer);
  Stepdash::AdsManager* ads = Stepdash::AdsManager::Instance();
  if (!ads) {
    engine::Log::Warning("ContinueManager_Ads : NotifyContinueOpportunity : no AdsManager");
    onContinueCanBeCalled(false);
    return;
  }
  // The ads layer keeps this listener and tells it every later answer too;
  // the offer itself drops answers it no longer waits for.
  ads->NotifyRewardedOpportunity(Stepdash::RewardedListener(this, [this](bool canBeCalled) {
    if (onContinueCanBeCalled) onContinueCanBeCalled(canBeCalled);
  }));
}

void ContinueManager_Ads::OnAskForContinue() {
  Stepdash::AdsManager* ads = Stepdash::AdsManager::Instance();
  if (!ads) {
    NotifyAskForContinueAnswer(true);
    return;
  }
  ads->ShowRewardedAd(Stepdash::RewardedListener(this, AnswerToAsk()));
}

void ContinueManager_Ads::OnAwakeEnd() {
  if (Stepdash::AdsManager* ads = Stepdash::AdsManager::Instance())
    ads->RemoveRewardedListener(this);
  ContinueManager::OnAwakeEnd();
}

}  // namespace GameFramework::SimpleGame
