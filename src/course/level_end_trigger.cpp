#include "course/level_end_trigger.h"

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_move_collider.h"
#include "course/stairs.h"
#include "course/step.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace Stepdash {

bool LevelEndTrigger::ComesFromTheLastSteps(const Character& character) const {
  const Stairs* stairs = Stairs::Instance();
  const CharacterBody* body = character.body.Get();
  const CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr;
  // Stood on, not flown over: a racer falling from the top flights passes
  // over the last steps on its way down into the basin.
  const Step* last = sensor ? sensor->LastStoodOnStep() : nullptr;
  // A racer that never stood on a step, or a basin without a course, has no
  // last steps to come from.
  if (!stairs || !last || stairs->StepCount() == 0) return false;
  return last->stepIndex >= stairs->StepCount() - 1 - stepsBeforeFinish;
}

void LevelEndTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  const auto* moveCollider = other->GetComponent<Character_MoveCollider>();
  // A collider on a child of the body still belongs to the body's figure.
  if (!moveCollider) {
    if (const engine::Rigidbody* body = other->attachedRigidbody()) {
      moveCollider = body->GetComponent<Character_MoveCollider>();
    }
  }
  if (!moveCollider) return;
  Character* character = moveCollider->Character();
  if (!character || !character->IsAlive() || character->HasReachedlevelEnd()) return;
  if (!ComesFromTheLastSteps(*character)) {
    character->Kill();
    return;
  }
  character->NotifyReachLevelEnd();
}

}  // namespace Stepdash
