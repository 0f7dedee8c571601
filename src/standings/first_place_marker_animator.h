#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
}
namespace packages::feedback {
class FeedbackSequence;
}

namespace Stepdash {

class FirstPlaceMarker;
class FirstPlaceMarkerAnchor;

/// Animates the crown's glides: once it is far enough from the leader it
/// leaves, it plays its leave animation; once it is near enough to the new
/// leader, it sets the arrival trigger, and when that leader is the human
/// player's racer, plays the win feedback too. A glide to a racer already
/// close by skips both.
class FirstPlaceMarker_Animator : public engine::Behaviour {
 public:
  enum class TransitionState : int { WaitForLeaving = 0, InProgress = 1, ReachedDestination = 2 };

  engine::Ref<FirstPlaceMarker> firstPlaceMarker;
  engine::Ref<engine::Animator> animator;
  std::string animationName_leaveAnchor = "LeaveAnchor";
  std::string animationTriggerName_reachAnchor = "reachAnchor";
  float reachAnchorTreshold = 0.5f;
  float leaveAnchorTreshold = 0.5f;
  engine::Ref<packages::feedback::FeedbackSequence> winCrownfeedback;
  TransitionState transitionState = TransitionState::ReachedDestination;
  engine::Ref<FirstPlaceMarkerAnchor> anchor_from;
  engine::Ref<FirstPlaceMarkerAnchor> anchor_to;

  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnGlide(FirstPlaceMarkerAnchor* previous);
  float DistanceTo(const FirstPlaceMarkerAnchor* target) const;

  engine::Subscription glide_;
};

}  // namespace Stepdash
