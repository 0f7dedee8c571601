#pragma once

#include "engine/math/animation_curve.h"
#include "game_flow/singleton_template.h"

namespace Stepdash {

/// The movement tuning shared by every character of the scene (a scene
/// singleton). Speeds in units per second, turn rates in degrees per second
/// at full sideways stick, angles in degrees from the path tangent.
class CharacterManager : public GameFramework::Template::SingletonTemplate<CharacterManager> {
 public:
  /// Forward speed at full forward stick.
  float moveForwardSpeed = 6;
  /// Sideways speed at full sideways stick.
  float moveLeftRightSpeed = 3;
  /// The human steering moves sideways to an absolute position under the finger.
  bool moveLeftRight_Absolute = false;
  float moveLeftRightAbsoluteMovementScale = 1;
  float moveLeftRightAbsoluteMovementMaxSpeed = 10;
  /// Turn rate on the ground.
  float turnSpeed = 25;
  /// Turn rate in the air.
  float turnSpeed_inAir = 25;
  /// Longest ground distance at which a character still counts as on a step.
  float inTheAir_DistanceFromGroundTreshold = 3;
  /// On the ground, the heading is set to the path tangent every physics step.
  bool snapToPath = false;
  /// The stick may turn the heading while on the ground.
  bool canRotateOnPath = true;
  /// The ground turn rate grows with the angle between heading and path.
  bool turnProportionalToAngleFromPath = false;
  float turnSpeedMin = 25;
  float turnSpeedMax = 90;
  float angleFromPathMin = 0;
  float angleFromPathMax = 45;
  /// Shape of the proportional turn (fraction of the angle range to fraction of the rate range).
  engine::AnimationCurve turnSpeedProgressionCurve = engine::AnimationCurve::Linear01();
  /// Angle from the path at which a character counts as going the wrong way.
  float wrongWay_beginAngle = 90;
  /// Angle at which the wrong-way correction is full.
  float wrongWay_endAngle = 180;
  /// Turn rate of the full wrong-way correction.
  float wrongWay_turnSpeed = 180;
  engine::AnimationCurve wrongWayProgressionCurve = engine::AnimationCurve::Linear01();
  /// Seconds over which speed returns after a wrong-way episode.
  float leaveWrongWayTransitionDuration = 1;
};

}  // namespace Stepdash
