#include "course/gem_pick_up_trigger.h"

#include "characters/character.h"
#include "characters/character_move_collider.h"
#include "course/gem.h"
#include "course/gem_manager.h"
#include "economy/money_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {

void Gem_PickUpTrigger::OnTriggerEnter(engine::Collider* other) {
  const Character_MoveCollider* moveCollider =
      other ? other->gameObject()->GetComponent<Character_MoveCollider>() : nullptr;
  if (!moveCollider) return;
  Gem* owner = gem.Get();
  // Several entries can reach a gem before its object is gone (more physics
  // steps in the frame, two racers at once): only the first one takes it.
  if (!owner || owner->IsPickedUp()) return;
  const Character* character = moveCollider->Character();
  const PlayerManager* players = PlayerManager::Instance();
  const bool mainPlayer = character && players && players->IsMainPlayer(character->player.Get());
  if (mainPlayer) {
    if (VodUduzi::MoneyManager* money = VodUduzi::MoneyManager::Instance()) {
      money->AddMoney(GemManager::MoneyName(), 1);
    } else {
      engine::Log::Warning(
          "Gem_PickUpTrigger : OnTriggerEnter : no MoneyManager; the gem earns nothing");
    }
  }
  owner->NotifyPickedUp();
}

}  // namespace Stepdash
