#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace Stepdash {

class Character;

/// Receives pushes: a horizontal velocity added to the character's steered
/// velocity for a short time, renewed while the pusher keeps touching.
class Character_Push : public engine::Behaviour {
 public:
  engine::Ref<Character> character;
  /// This character cannot be pushed while it is boosting.
  bool cantBePushedDuringBoost = false;
  /// No push happens between two characters that both have this flag.
  bool dontPushWhenTwoCharacterWithThisFlag = true;
  /// Seconds left of the push being received.
  float pushTimeRemaining = 0;
  /// Push velocity being received.
  engine::Vector3 currentVelocity;
  bool pushing = false;

  /// Whether `pusher` may push this character now.
  bool CanBePushBy(const Character* pusher) const;
  /// Receives a push of velocity `impulsion` lasting at least `duration`.
  void Push(const engine::Vector3& impulsion, float duration);
  /// The frame's countdown over `deltaTime`, then the push velocity goes to
  /// the movement.
  void Tick(float deltaTime);

  void Update() override;
};

}  // namespace Stepdash
