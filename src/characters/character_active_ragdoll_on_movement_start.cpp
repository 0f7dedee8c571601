/*
 * Switches a racer's figure between frozen and simulated by listening to two events. Waking
 * freezes the current figure, the movement start releases it, and each later figure setup freezes
 * the new one.
 */
#include "characters/character_active_ragdoll_on_movement_start.h"

#include "characters/character.h"
#include "characters/character_model.h"
#include "characters/character_model_instantiator.h"
#include "characters/character_movement.h"
#include "engine/core/log.h"

namespace Stepdash {

void Character_ActiveRagdollOnMovementStart::SetFigureKinematic(bool kinematic) {
  Character* c = character.Get();
  // The model is looked up at each call, so the change reaches whichever figure is live then;
  // without one nothing happens.
  if (CharacterModel* model = c ? c->model.Get() : nullptr) model->SetKinematic(kinematic);
}

void Character_ActiveRagdollOnMovementStart::OnAwake() {
  Character* c = character.Get();
  if (!c) {
    engine::Log::Warning("Character_ActiveRagdollOnMovementStart : OnAwake : no character");
    return;
  }
  SetFigureKinematic(true);
  if (Character_Movement* movement = c->movement.Get()) {
    movementStart_ =
        engine::Subscription(movement->onMovementStart, [this] { SetFigureKinematic(false); });
  }
  if (CharacterModelInstantiator* instantiator = c->modelInstantiator.Get()) {
    modelSetup_ = engine::Subscription(instantiator->afterCharacterModelSetup,
                                       [this](CharacterModel*) { SetFigureKinematic(true); });
  }
}

void Character_ActiveRagdollOnMovementStart::OnAwakeEnd() {
  // Both callbacks capture `this`, so they are dropped here before the component goes away.
  movementStart_.Reset();
  modelSetup_.Reset();
}

}  // namespace Stepdash
