#pragma once

#include "characters/view_shake_parameters.h"
#include "game_flow/singleton_template.h"
#include "presentation/haptic_feedback_manager.h"

namespace Stepdash {

/// The tuning of a pad boost (a scene singleton): how strong and how long,
/// and the camera shake and vibration of the two kinds of boost. Which kind
/// a boost uses is the character's choice.
class BoostManager : public GameFramework::Template::SingletonTemplate<BoostManager> {
 public:
  /// Boost length given by one pad, in seconds.
  float duration = 1;
  /// Forward-speed multiplier of a pad boost.
  float speedScale = 1.5f;
  ViewShakeParameters shake_initialBoost{0.25f, 1, 1};
  EHapticFeedbackType initialBoost_hapticFeedbackType = EHapticFeedbackType::Heavy;
  ViewShakeParameters shake_secondaryBoost{0.1f, 0.5f, 1};
  EHapticFeedbackType secondaryBoost_hapticFeedbackType = EHapticFeedbackType::None;
};

}  // namespace Stepdash
