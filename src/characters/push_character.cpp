/*
 * Finds the character behind a push volume and creates the volume for a figure. AttachTo links the
 * two both ways: the volume learns its figure, and the figure keeps the volume, which is how a
 * later call finds and reuses it.
 */
#include "characters/push_character.h"

#include "characters/character.h"
#include "characters/character_model.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace Stepdash {

Character* PushCharacter::Character() const {
  const CharacterModel* model = characterModel.Get();
  return model ? model->character.Get() : nullptr;
}

PushCharacter* PushCharacter::AttachTo(CharacterModel& model) {
  if (PushCharacter* existing = model.pushCharacter.Get()) {
    existing->characterModel = &model;
    return existing;
  }
  if (!model.pushCharacterPrefab) return nullptr;
  engine::Rigidbody* root = model.rigidbodyRoot.Get();
  if (!root) {
    engine::Log::Warning("PushCharacter : AttachTo : the figure has no root body");
    return nullptr;
  }
  engine::Transform* parent = root->transform();
  engine::GameObject* object = engine::Instantiate(model.pushCharacterPrefab, parent,
                                                   parent->position(), parent->rotation());
  PushCharacter* push = object ? object->GetComponent<PushCharacter>() : nullptr;
  if (!push) {
    engine::Log::Warning("PushCharacter : AttachTo : the template '" +
                         model.pushCharacterPrefab.name + "' makes no PushCharacter");
    // The object exists before its component can be checked, so a failed attempt has to remove it;
    // otherwise each further call would leave another one under the root body.
    if (object) engine::DestroyImmediate(object);
    return nullptr;
  }
  push->characterModel = &model;
  model.pushCharacter = push;
  return push;
}

}  // namespace Stepdash
