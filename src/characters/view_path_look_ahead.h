#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
}

namespace Stepdash {

class Character;
class Stairs;

/// Moves the play camera's two targets ahead of the followed character
/// along the course, so the view shows the road the racer is about to take
/// rather than the racer's back: `followTarget` (what the camera rides
/// behind) a little way down the path, `lookAtTarget` (what it aims at)
/// further down. Both ride on the character's drawn position and only their
/// lead along the path is eased, so the view moves with every drawn frame
/// of the racer yet does not twitch at each step's turn.
///
/// Presentation only: nothing of a race reads these targets.
class View_PathLookAhead : public engine::Behaviour {
 public:
  /// After the frame's updates, before the virtual cameras place themselves.
  static constexpr int kExecutionOrder = 850;

  engine::Ref<Character> character;
  engine::Ref<Stairs> stairs;
  engine::Ref<engine::Transform> followTarget;
  engine::Ref<engine::Transform> lookAtTarget;
  /// Steps of path between the character and `followTarget`.
  float followLeadInSteps = 2.0f;
  /// Steps of path between the character and `lookAtTarget`.
  float lookAtLeadInSteps = 7.0f;
  /// Metres `followTarget` rides above the racer's hips: it clears the steps
  /// between it and the camera.
  float followHeight = 0.8f;
  /// Metres above the path where the camera aims.
  float lookAtHeight = 0.0f;
  /// Seconds the leads take to swing round to a new bend (0: at once).
  float leadSmoothTime = 0.35f;

  /// A point on the path's centre line: `progress` is a step index plus the
  /// fraction of that step's length, as the ranking counts it. Before the
  /// first step and past the last one the line goes straight on.
  static engine::Vector3 PathPoint(const Stairs& stairs, float progress);

  /// Places both targets from the character's drawn pose, easing the leads
  /// over `a_fDeltaTime` seconds (its late update does this).
  void UpdateTargets(float a_fDeltaTime);
  /// Places them without easing (a new character, a continue).
  void SnapTargets();

  void LateUpdate() override;

 private:
  bool Leads(engine::Vector3& a_rBase, engine::Vector3& a_rFollowLead, engine::Vector3& a_rLookAtLead) const;

  engine::Vector3 followLead_;
  engine::Vector3 lookAtLead_;
  engine::Vector3 followLeadVelocity_;
  engine::Vector3 lookAtLeadVelocity_;
  bool hasLeads_ = false;
};

}  // namespace Stepdash
