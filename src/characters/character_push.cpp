/*
 * Holds the push being received and hands its velocity to the movement on every tick. Push does
 * not consult CanBePushBy, so that check is up to the caller.
 */
#include "characters/character_push.h"

#include <algorithm>

#include "characters/character.h"
#include "characters/character_boost.h"
#include "characters/character_movement.h"
#include "engine/core/time.h"

namespace Stepdash {

bool Character_Push::CanBePushBy(const Character* pusher) const {
  // A null pusher skips the flag rule, but the boost rule still applies.
  const Character_Push* pusherPush = pusher ? pusher->push.Get() : nullptr;
  if (dontPushWhenTwoCharacterWithThisFlag && pusherPush &&
      pusherPush->dontPushWhenTwoCharacterWithThisFlag) {
    return false;
  }
  if (cantBePushedDuringBoost) {
    const Character* owner = character.Get();
    const Character_Boost* boost = owner ? owner->boost.Get() : nullptr;
    if (boost && boost->IsBoosting()) return false;
  }
  return true;
}

void Character_Push::Push(const engine::Vector3& impulsion, float duration) {
  pushing = true;
  currentVelocity = impulsion;
  // The newest velocity replaces the old one, while the longer time wins: 0.3 s left and a new 0.1
  // s stay 0.3 s.
  pushTimeRemaining = std::max(pushTimeRemaining, duration);
}

void Character_Push::Tick(float deltaTime) {
  if (pushing) {
    pushTimeRemaining -= deltaTime;
    if (pushTimeRemaining <= 0) pushing = false;
  }
  // Cleared before the hand-over, so the movement loses the push in the same tick it expires.
  if (!pushing) currentVelocity = engine::Vector3::zero();
  Character* owner = character.Get();
  if (Character_Movement* movement = owner ? owner->movement.Get() : nullptr) {
    movement->additionalVelocity3D = currentVelocity;
  }
}

void Character_Push::Update() { Tick(engine::Time::deltaTime()); }

}  // namespace Stepdash
