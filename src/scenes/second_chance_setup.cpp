/*
 * Puts the continue offer and its consolation on one object and a haptic component for each phase
 * on another; the components do the work once the scene runs.
 */
#include "scenes/second_chance_setup.h"

#include "economy/add_money_on_game_over_confirmed.h"
#include "engine/core/game_object.h"
#include "game_flow/continue_opportunity_on_game_over.h"
#include "presentation/haptic_feedback_on_game_phase.h"
#include "service_adapters/continue_manager_ads.h"

namespace scenes {

using engine::GameObject;

void AddSecondChanceToRaceScene() {
  GameObject* continues = GameObject::Create("ContinueManager");
  continues->AddComponent<GameFramework::SimpleGame::ContinueManager_Ads>();
  continues->AddComponent<GameFramework::SimpleGame::ContinueOpportunity_OnGameOver>();
  // A small consolation for a play that ends in a fall.
  auto* consolation = continues->AddComponent<VodUduzi::AddMoneyOnGameOverConfirmed>();
  // The wallet is chosen by name, so this has to match the name the coins are kept under.
  consolation->moneyName = "Coin";
  consolation->moneyToGive = 5;

  GameObject* haptics = GameObject::Create("PhaseHaptics");
  haptics->AddComponent<Stepdash::HapticFeedbackOnGameStart>()->feedbackType =
      Stepdash::EHapticFeedbackType::Light;
  haptics->AddComponent<Stepdash::HapticFeedbackOnGameOver>()->feedbackType =
      Stepdash::EHapticFeedbackType::Heavy;
  // This pulse and the completion's keep the feedback type their components start with.
  haptics->AddComponent<Stepdash::HapticFeedbackOnGameOverConfirmed>();
  haptics->AddComponent<Stepdash::HapticFeedbackOnLevelCompleted>();
}

}  // namespace scenes
