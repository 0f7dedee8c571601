/*
 * Turns the start of a collision into at most one haptic pulse. OnCollisionEnter reduces the
 * engine's collision to tags and a speed, and OnCollisionBegin filters by tag, picks a band and
 * triggers. The two share canTrigger with Update, which counts the cooldown down and opens the
 * gate again.
 */
#include "presentation/collision_haptic_feedback.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace Stepdash {

bool CollisionHapticFeedback::Listed(const std::string& tag) const {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void CollisionHapticFeedback::OnCollisionEnter(const engine::Collision& collision) {
  const engine::GameObject* other = collision.collider ? collision.collider->gameObject() : nullptr;
  const engine::GameObject* body =
      collision.rigidbody ? collision.rigidbody->gameObject() : nullptr;
  static const std::string kUntagged = "Untagged";
  OnCollisionBegin(other ? other->tag() : kUntagged, body ? &body->tag() : nullptr,
                   collision.relativeVelocity.magnitude());
}

void CollisionHapticFeedback::OnCollisionBegin(const std::string& otherTag,
                                               const std::string* otherBodyTag, float speed) {
  if (!active) return;
  const bool matched = Listed(otherTag) || (otherBodyTag && Listed(*otherBodyTag));
  // Equal flags mean no pulse: an unlisted tag stops here when excludeTag is false, a listed one
  // when it is true. An empty list thus blocks everything, or nothing with excludeTag set.
  if (matched == excludeTag) return;
  // Recorded before the band and cooldown checks, so it changes even when no pulse follows.
  debug_collisionVelocity = speed;
  const auto band =
      std::find_if(feedbackTypesByVelocity.begin(), feedbackTypesByVelocity.end(),
                   [speed](const FeedbackTypeByVelocity& b) { return b.IsInRange(speed); });
  if (band == feedbackTypesByVelocity.end() || !canTrigger) return;
  if (debug_logTriggerFeedback) {
    engine::Log::Info(std::string("CollisionHapticFeedback : TryTriggerFeedback : ") +
                      HapticFeedbackTypeName(band->feedbackType));
  }
  HapticFeedbackManager::TriggerHapticFeedback(band->feedbackType);
  // At zero or below the gate stays open and each matching impact can pulse.
  if (minDurationBetweenTrigger > 0) {
    canTrigger = false;
    remaingTimeBeforeCanTriggerAgain = minDurationBetweenTrigger;
  }
}

void CollisionHapticFeedback::Update() {
  if (canTrigger) return;
  remaingTimeBeforeCanTriggerAgain -= engine::Time::deltaTime();
  // A 0.5 s cooldown at 0.2 s per frame reopens on the third Update.
  if (remaingTimeBeforeCanTriggerAgain <= 0) canTrigger = true;
}

}  // namespace Stepdash
