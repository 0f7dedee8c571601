/*
 * Maps the boost state of the volume's character to an activator index on every physics step.
 * Awake sets index 0 as the first state, before any step has run.
 */
#include "characters/push_character_trigger_activator.h"

#include "characters/character.h"
#include "characters/character_boost.h"
#include "characters/push_character.h"
#include "engine/core/log.h"
#include "presentation/activator.h"

namespace Stepdash {

void PushCharacterTriggerActivator::Awake() {
  if (Activator* a = activator.Get()) {
    a->SetFirstActiveState(0);
  } else {
    engine::Log::Warning("PushCharacterTriggerActivator : Awake : no activator set");
  }
}

void PushCharacterTriggerActivator::FixedUpdate() {
  Activator* a = activator.Get();
  if (!a) return;
  const PushCharacter* owner = pushCharacter.Get();
  const Character* character = owner ? owner->Character() : nullptr;
  const Character_Boost* boost = character ? character->boost.Get() : nullptr;
  // A missing owner, character or boost counts as not boosting, so the index returns to 0 instead
  // of keeping its last value.
  a->SetSelectedIndex(boost && boost->IsBoosting() ? 1 : 0);
}

}  // namespace Stepdash
