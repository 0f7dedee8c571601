#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game_flow/execution_order.h"

namespace engine {
class Transform;
}

namespace packages::virtual_camera {
class VirtualCamera;
}

namespace Stepdash {

class Character;
class Stairs;

/// Frames the road ahead of the followed character: it moves the play
/// camera's two targets along the course and pulls the camera back when the
/// coming stretch bends wide, so the next two seconds of stairs stay in the
/// picture whichever way the course winds. `followTarget` (what the camera
/// rides behind) sits a little way down the path above the racer;
/// `lookAtTarget` (what it aims at) is the middle of the next
/// `aimedSteps` steps, which on a straight flight lies ahead and in a coil
/// lies towards the coil's middle.
///
/// Both targets ride on the character's drawn position and only their lead
/// along the path is eased, so the view moves with every drawn frame of the
/// racer yet does not twitch at each step's turn. Presentation only: nothing
/// of a race reads these targets.
class View_PathLookAhead : public engine::Behaviour {
 public:
  /// After the camera's heading is set, before the virtual cameras place
  /// themselves.
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kViewPathLookAhead;

  engine::Ref<Character> character;
  engine::Ref<Stairs> stairs;
  engine::Ref<engine::Transform> followTarget;
  engine::Ref<engine::Transform> lookAtTarget;
  /// The camera whose follow offset is scaled; none: no pulling back.
  engine::Ref<packages::virtual_camera::VirtualCamera> virtualCamera;
  /// Steps of path between the character and `followTarget`.
  float followLeadInSteps = 1.0f;
  /// Metres `followTarget` rides above the racer's hips: it clears the
  /// steps between it and the camera.
  float followHeight = 0.8f;
  /// Steps of path whose middle the camera aims at.
  int aimedSteps = 8;
  /// Metres above the path where the camera aims.
  float lookAtHeight = 0.0f;
  /// Steps of path kept across the picture (about two seconds of running).
  int framedSteps = 12;
  /// The camera's follow offset on a straight flight.
  engine::Vector3 baseFollowOffset{0, 1.3f, -6.2f};
  /// At most this many times `baseFollowOffset` away in a wide bend.
  float maxPullBack = 1.35f;
  /// How far the camera swings from behind the racer's heading round to
  /// the aimed middle of the coming steps (0: stays behind the heading, 1:
  /// looks straight at it); a coil then stays across the picture.
  float turnTowardAim = 0.8f;
  /// Seconds the leads and the pull-back take to follow a new bend (0: at once).
  float leadSmoothTime = 0.35f;

  /// A point on the path's centre line: `progress` is a step index plus the
  /// fraction of that step's length, as the ranking counts it. Before the
  /// first step and past the last one the line goes straight on.
  static engine::Vector3 PathPoint(const Stairs& stairs, float progress);

  /// How many times `baseFollowOffset` the camera is held away now.
  float PullBack() const { return pullBack_; }

  /// Places both targets from the character's drawn pose, easing over
  /// `a_fDeltaTime` seconds (its late update does this).
  void UpdateTargets(float a_fDeltaTime);
  /// Places them without easing (a new character, a continue).
  void SnapTargets();

  void LateUpdate() override;

 private:
  struct Framing {
    engine::Vector3 base;
    engine::Vector3 followLead;
    engine::Vector3 lookAtLead;
    float pullBack = 1;
  };
  bool Frame(Framing& a_rFraming) const;
  float WantedPullBack(const Stairs& a_rStairs, float a_fProgress,
                       const engine::Vector3& a_rBase) const;

  engine::Vector3 followLead_;
  engine::Vector3 lookAtLead_;
  engine::Vector3 followLeadVelocity_;
  engine::Vector3 lookAtLeadVelocity_;
  float pullBack_ = 1;
  float pullBackVelocity_ = 0;
  bool hasLeads_ = false;
};

}  // namespace Stepdash
