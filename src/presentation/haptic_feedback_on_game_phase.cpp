/*
 * Ties a pulse to the continue manager's final game-over event.
 */
#include "presentation/haptic_feedback_on_game_phase.h"

#include "game_flow/continue_manager.h"

namespace Stepdash {

// `feedbackType` is read when the event fires, so changes made after waking still count.
void HapticFeedbackOnGameOverConfirmed::Awake() {
  confirmed_ =
      engine::Subscription(GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed,
                           [this] { HapticFeedbackManager::TriggerHapticFeedback(feedbackType); });
}

}  // namespace Stepdash
