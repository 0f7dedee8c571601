/*
 * Keeps one live figure in step with the wanted template and wires it to its racer. Awake and the
 * setter both lead to UpdateModelInstance, which compares the wanted `characterModelPrefab` with
 * `currentInstancePrefab`, the one last built, replaces the figure if their names differ and hands
 * it to SetupModel.
 */
#include "characters/character_model_instantiator.h"

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_model.h"
#include "characters/character_models_utilities.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "skins/skin_manager.h"

namespace Stepdash {

void CharacterModelInstantiator::Awake() { UpdateModelInstance(); }

void CharacterModelInstantiator::SetCharacterModelPrefab(const engine::Template& prefab) {
  // An equal name returns before SetupModel, so changed shadow or haptic flags need a direct call
  // to UpdateModelInstance.
  if (prefab.name == characterModelPrefab.name) return;
  characterModelPrefab = prefab;
  UpdateModelInstance();
}

void CharacterModelInstantiator::UpdateModelInstance() {
  CharacterModel* model = characterModelInstance.Get();
  if (model && currentInstancePrefab.name != characterModelPrefab.name) {
    // Removed at once rather than later, so the old bodies are gone before the new figure is built
    // under the same parent.
    engine::DestroyImmediate(model->gameObject());
    characterModelInstance.Reset();
    model = nullptr;
  }
  if (!model) {
    // When switching to an empty template the old figure is already gone by now, so the racer is
    // left without one and no event is raised.
    if (!characterModelPrefab) {
      engine::Log::Warning("CharacterModelInstantiator : UpdateModelInstance : no figure template");
      return;
    }
    engine::GameObject* object =
        CharacterModelsUtilities::InstantiatePrefab(characterModelPrefab, transform());
    model = object ? object->GetComponent<CharacterModel>() : nullptr;
    if (!model) {
      engine::Log::Warning("CharacterModelInstantiator : UpdateModelInstance : template '" +
                           characterModelPrefab.name + "' makes no CharacterModel");
      // Leaves no stray child behind when the template lacks the needed component.
      if (object) engine::DestroyImmediate(object);
      return;
    }
    // Recorded after success alone, so a failed attempt is tried again on the next call.
    characterModelInstance = model;
    currentInstancePrefab = characterModelPrefab;
  }
  SetupModel(*model);
}

void CharacterModelInstantiator::SetupModel(CharacterModel& model) {
  if (VorAvod::SkinUserSimple* own = model.modelSkinUser.Get())
    own->SetParentSkinUser(skinUser.Get());
  model.character = character;
  if (Character* c = character.Get()) {
    c->model = &model;
    if (CharacterBody* body = c->body.Get()) body->rigidbodyComponent = model.rigidbodyRoot;
  }
  model.EnableShadow(shadow);
  model.EnableHaptic(haptic);
  model.SetCollisionDetectionMode(collisionDetectionMode);
  // Raised last, so listeners find the figure already linked to its racer, body and settings. A
  // kept figure raises it again on each update.
  afterCharacterModelSetup.Raise(&model);
}

}  // namespace Stepdash
