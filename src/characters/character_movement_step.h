#pragma once

#include "engine/math/vector2.h"

namespace Stepdash {

class CharacterManager;

/// What the movement carries from one physics step to the next.
struct MovementStepState {
  /// Direction of travel in the horizontal plane (x, z).
  engine::Vector2 forwardDirection{0, 1};
  /// Speed is being brought back after a wrong-way episode.
  bool leavingWrongWayTransitionInProgress = false;
  /// Seconds since the wrong-way episode ended.
  float leaveWrongWayTransitionTime = 0;
};

/// What one step reads of the character and the world.
struct MovementStepInput {
  /// The stick: x sideways in -1..1, y forward as a fraction of the speed.
  engine::Vector2 stick;
  /// Multiplier of the forward speed (the boost sets it).
  float forwardSpeedScale = 1;
  bool inTheAir = true;
  /// The path's direction under the character; read on the ground only.
  engine::Vector2 pathForward{0, 1};
  float dt = 0;
};

/// The outcome of one step.
struct MovementStepResult {
  MovementStepState state;
  /// Right of the new travel direction.
  engine::Vector2 leftRightDirection{0, 1};
  /// The horizontal velocity (x, z) the body is given.
  engine::Vector2 velocity;
  /// Turn rate used, in degrees per second at full sideways stick.
  float turnSpeed = 0;
  /// On the ground only: the angle between the heading and the path.
  bool measuredAngleFromPath = false;
  float angleFromPath = 0;
  /// With the turn proportional to that angle only: where the angle lies in
  /// its range, and where the rate lies in its range.
  bool turnedByAngleFromPath = false;
  float anglePercent = 0;
  float turnSpeedPercent = 0;
};

/// One physics step of a character's steering, as a pure function of the
/// tuning, the carried state and the input: the sideways stick turns the
/// heading and slides, the forward stick sets the speed; on the ground the
/// heading may snap to the path, turn faster the further it points away,
/// and pointing the wrong way stops it and turns it back fast, then brings
/// the speed back over a ramp. `Character_Movement` moves the body with it,
/// and the autopilot's look-ahead tries sticks on it, so both follow the
/// same rules.
MovementStepResult StepMovement(const CharacterManager& tuning, const MovementStepState& state,
                                const MovementStepInput& input);

}  // namespace Stepdash
