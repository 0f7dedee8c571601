#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game_flow/game_behaviour.h"
#include "racers/ia_skills.h"

namespace Stepdash {

class Character;
class CharacterBody_GroundSensor;
class IAManager;
class Player;
class Step;

/// Steers a computer opponent: it writes the character's stick as the human
/// steering would, following the stairs towards a personal lateral offset,
/// sometimes running off the side of a step to take a jump link across a
/// bend, and scaling its pace with the rubber banding.
///
/// Jumping has two phases. While it waits to be far enough from the stairs
/// the racer keeps the sideways targets chosen when it went for the jump
/// (so it keeps running away from the start step), and its forward input is
/// its plain pace; once it is `lateralDistanceFromStepToStartJump` out, it
/// aims at the landing point and asks for the forward speed that covers the
/// remaining distance in the remaining fall time.
class IAPlayer : public GameFramework::GameBehaviour {
 public:
  enum class State : int32_t { Falling = 0, FollowingPath = 1, GoingForTheJump = 2, Jumping = 3 };

  /// Raised when the racer goes for a jump, with the link's start and end
  /// step indices.
  engine::Event<int, int> onGoForTheJump;

  engine::Ref<Player> player;
  /// The skills of the current play.
  IASkills iaSkills;
  State state = State::Falling;
  /// `player.character`, taken when created.
  engine::Ref<Character> character;
  /// The stick handed to the character every frame.
  engine::Vector2 stick;
  /// The direction the racer should head in.
  engine::Vector2 targetDirection;
  /// The point of the horizontal plane the racer should be in line with.
  engine::Vector2 targetPosition;
  /// The point aimed at while jumping.
  engine::Vector3 targetPosition3D;
  /// Right of `targetDirection`.
  engine::Vector2 lateralDirection;
  /// Landing point of the chosen link, on the horizontal plane.
  engine::Vector2 jumpTargetPosition;
  /// Landing point: the top centre of the link's end step.
  engine::Vector3 jumpTargetPosition3D;
  engine::Ref<Step> jumpStartStep;
  engine::Ref<Step> jumpTargetStep;
  /// Left the stairs for a jump and not yet far enough from the start step.
  bool jumping_waitToBeFarEnoughFromTheStairs = false;

  const IASkills& CurrentIASkills() const { return iaSkills; }

  /// The ground sensor's step change: chooses between following the path
  /// and going for a jump, or notes that the racer left the ground.
  void OnChangeStep(Step* oldStep, Step* newStep, bool wasInTheAir, bool isInTheAir);
  /// One frame: the jump wait check, the steering while the play runs, then
  /// the stick goes to the character.
  void UpdateIA();
  /// The rubber-banding factor of the forward input for this racer.
  float ComputeVelocityScale() const;

  void Update() override;

 protected:
  void OnAwake() override;
  void OnAwakeEnd() override;
  void OnLoadGame() override;
  void OnGameStart() override;

 private:
  void OnCharacterKilled() {}
  void OnCharacterReachedLevelEnd() {}
  void GoFollowingPath();
  void UpdateJumpWait(const IAManager& manager);
  void UpdateTarget();
  void UpdateStick(const IAManager& manager);
  CharacterBody_GroundSensor* Sensor() const;

  engine::Subscription kill_;
  engine::Subscription levelEnd_;
  engine::Subscription step_;
  bool warnedNoManager_ = false;
  mutable bool warnedNoRubberBanding_ = false;
};

}  // namespace Stepdash
