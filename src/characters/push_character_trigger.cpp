/*
 * Turns a trigger contact into a push. TryToPush finds the pusher through the volume's owner and
 * the target through the move collider on the touched object, lets the target's Character_Push
 * refuse, and only then pushes and reports it by burst, shake, vibration and event.
 */
#include "characters/push_character_trigger.h"

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_move_collider.h"
#include "characters/character_push.h"
#include "characters/push_character.h"
#include "characters/view_shake_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "presentation/particle_pool.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {

using engine::Vector3;

Character* PushCharacterTrigger::Character() const {
  const PushCharacter* owner = pushCharacter.Get();
  return owner ? owner->Character() : nullptr;
}

engine::GameObject* PushCharacterTrigger::CreatePushFx(const Vector3& position) {
  return ParticlePool::Spawn(pushFxPrefab, position);
}

bool PushCharacterTrigger::TryToPush(engine::Collider* other) {
  Stepdash::Character* pusher = Character();
  if (!pusher || pusher->hasReachedLevelEnd || !other) return false;
  const Character_MoveCollider* moveCollider =
      other->gameObject()->GetComponent<Character_MoveCollider>();
  Stepdash::Character* target = moveCollider ? moveCollider->Character() : nullptr;
  if (!target || target == pusher) return false;
  Character_Push* targetPush = target->push.Get();
  if (!targetPush || !targetPush->CanBePushBy(pusher)) return false;
  const CharacterBody* pusherBody = pusher->body.Get();
  const CharacterBody* targetBody = target->body.Get();
  if (!pusherBody || !targetBody) return false;

  const Vector3 targetPosition = targetBody->Position_Physical();
  Vector3 away = targetPosition - pusherBody->Position_Physical();
  // Without the height, a target standing higher or lower still gets the full sideways speed and
  // no lift: an offset of (3, 2, 4) becomes the direction (0.6, 0, 0.8) and, at speed 6, the
  // velocity (3.6, 0, 4.8).
  away.y = 0;
  const Vector3 dir = away.normalized();
  // Read before Push is called, so it tells the state the target was in before this contact.
  const bool fresh = !targetPush->pushing;
  targetPush->Push(dir * speed, duration);
  if (pushFxPrefab) CreatePushFx(targetPosition - dir * pushImpactDistance);
  const PlayerManager* players = PlayerManager::Instance();
  // Shake and vibration answer only to a push given by the main player's character, not to one it
  // receives. A missing shake manager costs the shake alone; the vibration still follows.
  if (players && players->IsMainPlayer(pusher->player.Get())) {
    if (ViewShakeManager* view = ViewShakeManager::Instance()) {
      view->Shake(0, shake);
    } else {
      engine::Log::Warning(
          "PushCharacterTrigger : TryToPush : no ViewShakeManager in the scene; the view does not "
          "shake");
    }
    HapticFeedbackManager::TriggerHapticFeedback(hapticFeedbackType);
  }
  onPush.Raise(pusher, target, fresh);
  return true;
}

}  // namespace Stepdash
