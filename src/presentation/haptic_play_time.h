#pragma once

#include "engine/core/behaviour.h"
#include "presentation/haptic_feedback_manager.h"

namespace Stepdash {

/// A pulse after `waitTime` seconds; with `loopCheck` again every
/// `loopWaitTime` seconds after that, else once (the component then goes).
class HapticPlayTime : public engine::Behaviour {
 public:
  bool loopCheck = true;
  float waitTime = 1;
  float loopWaitTime = 0;
  EHapticFeedbackType feedbackType = EHapticFeedbackType::SelectionChange;
  float loopTime = 0;
  float timer = 0;

  void Update() override;
};

}  // namespace Stepdash
