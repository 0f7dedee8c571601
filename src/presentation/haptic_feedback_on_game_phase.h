#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "game_flow/game_behaviour.h"
#include "presentation/haptic_feedback_manager.h"

namespace Stepdash {

/// A pulse on every load.
class HapticFeedbackOnLoadGame : public GameFramework::GameBehaviour {
 public:
  EHapticFeedbackType feedbackType = EHapticFeedbackType::SelectionChange;

 protected:
  void OnLoadGame() override { HapticFeedbackManager::TriggerHapticFeedback(feedbackType); }
};

/// A pulse at the end of every load.
class HapticFeedbackOnLoadGameEnd : public GameFramework::GameBehaviour {
 public:
  EHapticFeedbackType feedbackType = EHapticFeedbackType::SelectionChange;

 protected:
  void OnLoadGameEnd(bool /*reloadSceneAfter*/) override {
    HapticFeedbackManager::TriggerHapticFeedback(feedbackType);
  }
};

/// A pulse when the play starts.
class HapticFeedbackOnGameStart : public GameFramework::GameBehaviour {
 public:
  EHapticFeedbackType feedbackType = EHapticFeedbackType::SelectionChange;

 protected:
  void OnGameStart() override { HapticFeedbackManager::TriggerHapticFeedback(feedbackType); }
};

/// A pulse at the game over (before any continue offer).
class HapticFeedbackOnGameOver : public GameFramework::GameBehaviour {
 public:
  EHapticFeedbackType feedbackType = EHapticFeedbackType::Failure;

 protected:
  void OnGameOver() override { HapticFeedbackManager::TriggerHapticFeedback(feedbackType); }
};

/// A pulse when the level is completed.
class HapticFeedbackOnLevelCompleted : public GameFramework::GameBehaviour {
 public:
  EHapticFeedbackType feedbackType = EHapticFeedbackType::Success;

 protected:
  void OnLevelCompleted() override { HapticFeedbackManager::TriggerHapticFeedback(feedbackType); }
};

/// A pulse when the game over becomes final.
class HapticFeedbackOnGameOverConfirmed : public engine::Behaviour {
 public:
  EHapticFeedbackType feedbackType = EHapticFeedbackType::Failure;

  void Awake() override;
  void OnDestroy() override { confirmed_.Reset(); }

 private:
  engine::Subscription confirmed_;
};

}  // namespace Stepdash
