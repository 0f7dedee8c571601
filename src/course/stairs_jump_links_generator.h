#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game_flow/execution_order.h"

namespace Stepdash {

class CharacterManager;
class Stairs;

/// Computes a staircase's jump links once, when it is created, with a
/// ballistic model: a character that runs off the start step at full forward
/// speed and falls from rest must land near the end step.
class StairsJumpLinksGenerator : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kCourseReaders;

  /// Source of the forward speed.
  engine::Ref<CharacterManager> characterManager;
  /// The staircase whose links are computed.
  engine::Ref<Stairs> stairs;
  /// Largest allowed miss between the predicted landing distance and the
  /// real horizontal distance, in units.
  float jumpStepTargetRadius = 2;
  /// Shortest allowed fall time, in seconds.
  float minJumpAirTime = 2;
  /// Longest allowed fall time, in seconds.
  float maxJumpAirTime = 4;
  /// Smallest allowed angle between the start step's heading and the
  /// direction to the end step, in degrees.
  float minJumpTurnAngle = 45;
  /// Largest allowed angle, in degrees.
  float maxJumpTurnAngle = 70;
  /// Fewest steps between the starts of two consecutive links.
  int minSpaceBetweenLinkStart = 20;

  void Generate() { GenerateLinks(); }
  /// Replaces the staircase's links (its map is filled later, on its first
  /// frame). Without the stairs, their links component or the character
  /// tuning, nothing changes.
  void GenerateLinks();

  void Awake() override;
};

}  // namespace Stepdash
