#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "presentation/haptic_feedback_manager.h"

namespace Stepdash {

/// One band of impact speeds and its pulse: `minVelocity` <= v < `maxVelocity`.
struct FeedbackTypeByVelocity {
  EHapticFeedbackType feedbackType = EHapticFeedbackType::Light;
  float minVelocity = 0;
  float maxVelocity = std::numeric_limits<float>::infinity();

  bool IsInRange(float velocity) const { return minVelocity <= velocity && velocity < maxVelocity; }
};

/// A pulse when a collision begins on its object: only for the tags listed
/// (or, with `excludeTag`, for every other tag), chosen by the impact speed
/// from the first band that holds it, at most once per
/// `minDurationBetweenTrigger` seconds.
class CollisionHapticFeedback : public engine::Behaviour {
 public:
  bool active = false;
  std::vector<FeedbackTypeByVelocity> feedbackTypesByVelocity{FeedbackTypeByVelocity{}};
  bool excludeTag = false;
  std::vector<std::string> tags;
  float minDurationBetweenTrigger = 0;
  /// The last impact speed measured (inspection only).
  float debug_collisionVelocity = 0;
  bool debug_logTriggerFeedback = false;
  bool canTrigger = true;
  float remaingTimeBeforeCanTriggerAgain = 0;

  /// The pulse for an impact with something tagged `otherTag` (or whose
  /// body is tagged `otherBodyTag`) at `speed`, cooldown applied; what the
  /// collision callback does.
  void OnCollisionBegin(const std::string& otherTag, const std::string* otherBodyTag, float speed);

  void OnCollisionEnter(const engine::Collision& collision) override;
  void Update() override;

 private:
  bool Listed(const std::string& tag) const;
};

}  // namespace Stepdash
