#include "course/level_end_trigger.h"

#include "characters/character.h"
#include "characters/character_move_collider.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace Stepdash {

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
  if (!character || !character->IsAlive()) return;
  character->NotifyReachLevelEnd();
}

}  // namespace Stepdash
