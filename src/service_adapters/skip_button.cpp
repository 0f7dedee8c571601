/*
 * Runs the skip offer in two halves that meet only through the ads manager. The activator asks
 * after a load whether a rewarded ad is available and shows or hides the button; the button turns
 * a click into an ad and a successful answer into a skipped level. Both identify their listeners
 * by `this` and remove them by it when they go.
 */
#include "service_adapters/skip_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game_flow/game.h"
#include "presentation/activator.h"
#include "service_adapters/ads_manager.h"

namespace GameFramework::SimpleGame {

void SkipButton::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) {
    click_ = engine::Subscription(button->onClick, [this] { OnClick(); });
  } else {
    engine::Log::Warning("SkipButton : Awake : no interface button on its object");
  }
}

void SkipButton::OnDestroy() {
  // No click may start another ad once the listener is being removed.
  click_.Reset();
  if (Stepdash::AdsManager* ads = Stepdash::AdsManager::Instance())
    ads->RemoveRewardedListener(this);
}

void SkipButton::OnClick() {
  Stepdash::AdsManager* ads = Stepdash::AdsManager::Instance();
  if (!ads) {
    engine::Log::Warning("SkipButton : OnClick : no AdsManager");
    return;
  }
  ads->ShowRewardedAd(
      Stepdash::RewardedListener(this, [this](bool success) { OnRewardedAdEnd(success); }));
}

void SkipButton::OnRewardedAdEnd(bool success) {
  if (!success) return;
  // Looked up when the ad ends, not captured at the click, since the game can change while the ad
  // plays.
  Game* game = Game::Instance();
  // The racer may have reached the end while the ad played: that level is
  // completed already, and there is nothing left to skip.
  if (!game || game->IsLevelCompleted()) {
    engine::Log::Info("SkipButton : OnRewardedAdEnd : the level is already completed");
    return;
  }
  game->SkipCurrentLevel();
}

void SkipButtonActivator::OnAwake() {
  // Index 0 is what `Show(false)` selects, so the button starts hidden until an answer comes.
  if (Stepdash::Activator* button = activator.Get()) button->SetFirstActiveState(0);
}

void SkipButtonActivator::OnAwakeEnd() {
  if (Stepdash::AdsManager* ads = Stepdash::AdsManager::Instance())
    ads->RemoveRewardedListener(this);
}

void SkipButtonActivator::OnLoadGame() {
  // The name is the key by which `OnLoadGameEnd` cancels the call while it is still pending.
  Invoke(kTryToShowButton, delay, [this] { TryToShowButton(); });
}

void SkipButtonActivator::OnLoadGameEnd(bool /*reloadSceneAfter*/) {
  CancelInvoke(kTryToShowButton);
}

void SkipButtonActivator::TryToShowButton() {
  Stepdash::AdsManager* ads = Stepdash::AdsManager::Instance();
  if (!ads) {
    // Hides a button that an earlier answer may have left showing.
    Show(false);
    return;
  }
  ads->NotifyRewardedOpportunity(
      Stepdash::RewardedListener(this, [this](bool canBeCalled) { Show(canBeCalled); }));
}

void SkipButtonActivator::Show(bool shown) {
  if (Stepdash::Activator* button = activator.Get()) button->SetSelectedIndex(shown ? 1 : 0);
}

}  // namespace GameFramework::SimpleGame
