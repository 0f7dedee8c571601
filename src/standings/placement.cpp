/*
 * Carries one racer's rank between the physics step and the placement manager. Fixed updates hand
 * the racer to the manager until its character has reached the level end, and the level-end event
 * reports the finish. A rank set from outside is stored and drawn before the change event is
 * raised, so listeners find both already current.
 */
#include "standings/placement.h"

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "standings/placement_manager.h"
#include "standings/player.h"

namespace Stepdash {

void Placement::SetValue(int newValue) {
  if (newValue == value) return;
  const int previous = value;
  value = newValue;
  OnValueChanged(previous);
}

void Placement::OnValueChanged(int previousValue) {
  if (engine::ui::Text* text = textComponent.Get()) {
    // Every rank of the race is drawn the first time the field is ranked:
    // racers pass each other all race long and a race frame draws no text.
    const PlacementManager* ranking = PlacementManager::Instance();
    // Without a manager nothing is prepared. The count persists, so a later change prepares only
    // what is new: with 3 drawn and 5 wanted, ranks 4 and 5.
    const int racers = ranking ? ranking->RanksToPrepare() : 0;
    for (; preparedRanks_ < racers; ++preparedRanks_)
      text->Prepare(PlacementManager::PlacementDisplay(preparedRanks_ + 1));
    text->text = PlacementManager::PlacementDisplay(value);
  }
  onPlacementValueChange.Raise(previousValue);
}

void Placement::NotifyReachSecurePlacement(int newSecurePlacementValue,
                                           int previousSecurePlacementValue) {
  onSecurePlacementValueChange.Raise(newSecurePlacementValue, previousSecurePlacementValue);
}

Character* Placement::GetCharacter() const {
  const Player* owner = player.Get();
  return owner ? owner->character.Get() : nullptr;
}

// Any missing link between player and ground sensor counts as progress 0, the same as a racer
// before its first step.
float Placement::EvaluatePlacementProgressionValue() const {
  const Character* character = GetCharacter();
  const CharacterBody* body = character ? character->body.Get() : nullptr;
  const CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr;
  return sensor ? sensor->Progress() : 0.0f;
}

void Placement::Awake() {
  Character* character = GetCharacter();
  if (!character) {
    engine::Log::Warning(
        "Placement : Awake : no character; this racer cannot finish in the ranking");
    return;
  }
  // The manager is looked up when the event is raised, so it need not exist yet. `OnDestroy` drops
  // the handler because it captures `this`.
  levelEnd_ = engine::Subscription(character->onCharacterReachedLevelEnd, [this] {
    if (PlacementManager* manager = PlacementManager::Instance())
      manager->NotifyPlacementFinish(this);
  });
}

void Placement::FixedUpdate() {
  const Character* character = GetCharacter();
  // Only a finished character stops enlisting; a racer without a character still enlists.
  if (character && character->hasReachedLevelEnd) return;
  if (PlacementManager* manager = PlacementManager::Instance())
    manager->UpdatePlacementThisFrame(this);
}

void Placement::OnDestroy() { levelEnd_.Reset(); }

}  // namespace Stepdash
