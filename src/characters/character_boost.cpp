/*
 * Runs a speed boost from its trigger to its expiry. Boost plays the burst, shake and vibration
 * and merges the request into any boost still running; Tick, called from Update, counts the time
 * down and hands the scale to the movement. The chain window has its own timer, so a chain can
 * outlast a short boost or close during a long one.
 */
#include "characters/character_boost.h"

#include <algorithm>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_movement.h"
#include "characters/view_shake_manager.h"
#include "course/boost_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "presentation/haptic_feedback_manager.h"
#include "presentation/particle_pool.h"

namespace Stepdash {

using engine::Quaternion;
using engine::Vector3;

engine::GameObject* Character_Boost::CreateBoostFx(const engine::Template& boostPrefab,
                                                   const Vector3& position,
                                                   const Vector3& direction) {
  // Standing still gives no direction to stream along: the burst keeps its
  // own orientation rather than a rotation made from a zero vector.
  const Quaternion rotation = direction.sqrMagnitude() < 1e-10f
                                  ? Quaternion::Identity()
                                  : Quaternion::LookRotation(direction);
  return ParticlePool::Spawn(boostPrefab, position, rotation);
}

void Character_Boost::Boost(float speedScale, float duration) {
  // Must be read before the window is refilled below. With a window of 1 second, a boost 0.6
  // seconds after the last finds 0.4 left and is in the chain; after 1.2 seconds it starts a new
  // one.
  const bool inChain = initialBoostTimeRemaining > 0;
  // As tuned: a boost within a chain gets the strong feedback of the
  // "initial" kind, the first pad of a row the light "secondary" one.
  const engine::Template& burst = inChain ? boostFxPrefab_secondary : boostFxPrefab_initial;
  initialBoostTimeRemaining = initialBoostDuration;

  Character* owner = character.Get();
  const CharacterBody* body = owner ? owner->body.Get() : nullptr;
  if (burst && body) {
    const Vector3 velocity = body->Velocity3D();
    // Opposite to the horizontal velocity, so the burst streams out behind the racer; a fall or
    // jump does not tilt it.
    CreateBoostFx(burst, body->Position_Physical(), Vector3(-velocity.x, 0, -velocity.z));
  }

  if (const BoostManager* tuning = BoostManager::Instance()) {
    if (ViewShakeManager* view = ViewShakeManager::Instance()) {
      view->Shake(0, inChain ? tuning->shake_initialBoost : tuning->shake_secondaryBoost);
    } else {
      engine::Log::Warning(
          "Character_Boost : Boost : no ViewShakeManager in the scene; the view does not shake");
    }
    HapticFeedbackManager::TriggerHapticFeedback(inChain
                                                     ? tuning->initialBoost_hapticFeedbackType
                                                     : tuning->secondaryBoost_hapticFeedbackType);
  } else {
    engine::Log::Warning(
        "Character_Boost : Boost : no BoostManager in the scene; no shake or vibration");
  }

  boosting = true;
  // Time and scale merge separately: with 0.5 seconds left at scale 2, a boost of 1.5 for 1 second
  // gives scale 2 for 1 second.
  boostTimeRemaining = std::max(boostTimeRemaining, duration);
  currentSpeedScale = std::max(currentSpeedScale, speedScale);
  // Raised last, so listeners find the merged state on the component; the arguments are the
  // request itself, and the owner may be null.
  onBoost.Raise(owner, speedScale, duration);
}

void Character_Boost::Tick(float deltaTime) {
  if (initialBoostTimeRemaining > 0) initialBoostTimeRemaining -= deltaTime;
  if (boosting) {
    boostTimeRemaining -= deltaTime;
    if (boostTimeRemaining <= 0) {
      boosting = false;
      currentSpeedScale = 1;
    }
  } else {
    // The field starts at 0, which would otherwise reach the movement as the scale before the
    // first boost.
    currentSpeedScale = 1;
  }
  Character* owner = character.Get();
  if (Character_Movement* movement = owner ? owner->movement.Get() : nullptr) {
    movement->forwardSpeedScale = currentSpeedScale;
  }
}

void Character_Boost::Update() { Tick(engine::Time::deltaTime()); }

}  // namespace Stepdash
