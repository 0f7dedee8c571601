#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game_flow/execution_order.h"

namespace Stepdash {

class Character;

/// Turns the stick into the horizontal velocity of the character's body,
/// once per physics step, steered like a car seen from above: the sideways
/// axis turns the heading and slides, the forward axis sets the speed. The
/// vertical velocity is left to the physics engine.
///
/// On the ground it can snap to the path, turn faster the further it points
/// away from it, and when pointing the wrong way stop, turn back fast and
/// then bring the speed back over a short ramp.
class Character_Movement : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kCharacterMovement;

  /// Raised once, when the character first moves (the figure wakes up on it).
  engine::Event<> onMovementStart;
  engine::Ref<Character> character;
  // Diagnostic copies of intermediate values of the last physics step.
  float debug_angleFromPath = 0;
  float debug_anglePercent = 0;
  float debug_turnSpeedPercent = 0;
  float debug_turnSpeed = 0;
  /// Direction of travel in the horizontal plane; taken from the object's
  /// heading when enabled.
  engine::Vector2 movementForwardDirection{0, 1};
  /// Right of the travel direction, recomputed each physics step.
  engine::Vector2 movementLeftRightDirection{0, 1};
  /// Speed is being brought back after a wrong-way episode.
  bool leavingWrongWayTansitionInProgress = false;
  /// Seconds since the wrong-way episode ended.
  float leaveWrongWayTransitionTime = 0;
  /// The character has not started to move yet.
  bool waitingToGo = true;
  /// Multiplier of the forward speed (the boost sets it).
  float forwardSpeedScale = 1;
  /// Added after the steering each physics step (the push writes it).
  engine::Vector3 additionalVelocity3D;

  float ForwardSpeedScale() const { return forwardSpeedScale; }
  void SetForwardSpeedScale(float scale) { forwardSpeedScale = scale; }
  engine::Vector3 AdditionalVelocity3D() const { return additionalVelocity3D; }
  void SetAdditionalVelocity3D(const engine::Vector3& velocity) { additionalVelocity3D = velocity; }
  engine::Vector2 MovementForwardDirection2D() const { return movementForwardDirection; }

  /// One physics step of steering over `dt` seconds (the fixed step runs it
  /// while the game is started): `StepMovement` on this component's state,
  /// the stick and the ground under the character.
  void Move(float dt);

  void OnEnable() override;
  void FixedUpdate() override;

 private:
  /// Standing still on a step, held at `stillAnchor_` (x, z).
  bool holdingStill_ = false;
  engine::Vector2 stillAnchor_;
};

}  // namespace Stepdash
