/*
 * Tracks which course step a character is over and how far along it is. Each fixed step casts a
 * ray down; if that finds no step, a grounded character may still keep its current one through a
 * plane test. A found step updates the tangent and the percent, and a change of step or a loss of
 * ground raises the event. The last step and percent are kept in the air, so progress holds its
 * value through a jump.
 */
#include "characters/character_body_ground_sensor.h"

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_manager.h"
#include "course/step.h"
#include "course/step_collider.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace Stepdash {

namespace {
const engine::Vector3 kDown{0, -1, 0};
// The tuning's default, for a scene without a CharacterManager.
constexpr float kDefaultThreshold = 3;
}  // namespace

float CharacterBody_GroundSensor::Threshold() const {
  CharacterManager* manager = CharacterManager::Instance();
  return manager ? manager->inTheAir_DistanceFromGroundTreshold : kDefaultThreshold;
}

Step* CharacterBody_GroundSensor::LastWalkedStep() const { return lastWalkedStep.Get(); }
Step* CharacterBody_GroundSensor::LastStoodOnStep() const { return lastStoodOnStep.Get(); }

float CharacterBody_GroundSensor::Progress() const {
  const Step* step = lastWalkedStep.Get();
  // For example, step index 4 with a percent of 0.25 gives 4.25.
  return static_cast<float>(step ? step->stepIndex : 0) + lastPathSegmentPercent;
}

void CharacterBody_GroundSensor::FixedUpdate() { UpdateSensor(); }

Step* CharacterBody_GroundSensor::GetStepUnderBodyAndProjectionPoint(
    engine::Vector3& groundPoint) const {
  const CharacterBody* b = body.Get();
  if (!b) return nullptr;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(b->Position_Physical(), kDown, hit, Threshold(),
                                groundRaycastLayers))
    return nullptr;
  // Only the nearest hit counts: something else in the ground layers above a
  // step hides that step.
  const StepCollider* stepCollider =
      hit.collider ? stepColliderOf_.Get(hit.collider->gameObject()) : nullptr;
  if (!stepCollider) return nullptr;
  Step* step = stepCollider->step.Get();
  // The output is written only when a step is returned, so callers must check the result before
  // using the point.
  if (step) groundPoint = hit.point;
  return step;
}

Step* CharacterBody_GroundSensor::GetNearestStepAndProjectionPoint(
    engine::Vector3& groundPoint) const {
  Step* step = currentStep.Get();
  const CharacterBody* b = body.Get();
  if (!step || !b) return nullptr;
  // The downward ray against the horizontal plane through the step's centre.
  const engine::Vector3 origin = b->Position_Physical();
  // With the body at y 5 and the step's centre at y 3, the distance is 2 and the ground point lies
  // at y 3. A body level with or below the centre is refused.
  const float distance = origin.y - step->CenterWorld().y;
  if (distance <= 0 || distance > Threshold()) return nullptr;
  groundPoint = {origin.x, origin.y - distance, origin.z};
  return step;
}

void CharacterBody_GroundSensor::UpdateSensor() {
  const CharacterBody* b = body.Get();
  const Character* character = b ? b->character.Get() : nullptr;
  if (character && (!character->isAlive || character->hasReachedLevelEnd)) return;

  engine::Vector3 groundPoint;
  Step* step = GetStepUnderBodyAndProjectionPoint(groundPoint);
  // Saved before the flag changes, as the event reports both the old and the new state.
  const bool wasInTheAir = isInTheAir;

  if (!step) {
    // Once airborne, only a ray hit can land the character; the plane test is for one that was
    // grounded, for instance over a gap between colliders.
    if (isInTheAir) return;
    step = GetNearestStepAndProjectionPoint(groundPoint);
    if (!step) {
      currentStep.Reset();
      isInTheAir = true;
      // Raised once per take-off, since the next passes return early while the character stays
      // airborne.
      onChangeStep.Raise(lastWalkedStep.Get(), nullptr, wasInTheAir, true);
      return;
    }
  }

  currentStep = step;
  isInTheAir = false;
  // `b` cannot be null here, as both lookups return no step without a body. With a step top at y
  // 2, a body at y 3 stands on it, while one at y 4 is merely above it.
  if (b->Position_Physical().y - step->TopCenter().y <= kStandingHeight) lastStoodOnStep = step;
  groundForwardVector = Step::ComputePathTangent2D(step, groundPoint, lastPathSegmentPercent);
  // The comparison is with the last walked step, which is kept in the air, so landing back on the
  // same step raises no event.
  if (lastWalkedStep.Get() != step) {
    Step* old = lastWalkedStep.Get();
    // Updated before the event, so handlers that read the sensor already see the new step.
    lastWalkedStep = step;
    onChangeStep.Raise(old, step, wasInTheAir, false);
  }
}

}  // namespace Stepdash
