/*
 * Switches an activator to group 1 when the continue countdown starts and back to group 0 when it
 * stops, driven by the toggle event of ContinueManager.
 */
#include "game_flow/activator_controller_continue.h"

#include "engine/core/log.h"
#include "game_flow/continue_manager.h"
#include "presentation/activator.h"

namespace GameFramework::SimpleGame {

void ActivatorController_Continue::Awake() {
  toggle_ = engine::Subscription(ContinueManager::onContinueCountdownToggle,
                                 [this](bool inProgress) { OnToggle(inProgress); });
  // The subscription is already in place here, so a controller whose activator is set only after
  // creation still follows later toggles: OnToggle looks the reference up each time.
  Stepdash::Activator* screen = activator.Get();
  if (!screen) {
    engine::Log::Warning("ActivatorController_Continue : Awake : no activator set");
    return;
  }
  screen->SetFirstActiveState(0);
}

void ActivatorController_Continue::OnDestroy() { toggle_.Reset(); }

void ActivatorController_Continue::OnToggle(bool inProgress) {
  if (Stepdash::Activator* screen = activator.Get()) screen->SetSelectedIndex(inProgress ? 1 : 0);
}

}  // namespace GameFramework::SimpleGame
