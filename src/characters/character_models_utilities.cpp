#include "characters/character_models_utilities.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/layers.h"

namespace Stepdash {

namespace {

void SetLayerRecursively(engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  engine::Transform* t = object.transform();
  for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(*t->GetChild(i)->gameObject(), layer);
}

}  // namespace

void CharacterModelsUtilities::SetLayer_AllChildren(engine::GameObject* object, const std::string& layerName) {
  if (!object) return;
  const int layer = engine::Layers::NameToLayer(layerName);
  if (layer < 0) {
    engine::Log::Warning("CharacterModelsUtilities : SetLayer_AllChildren : no layer named " + layerName);
    return;
  }
  SetLayerRecursively(*object, layer);
}

engine::GameObject* CharacterModelsUtilities::InstantiatePrefab(const engine::Template& prefab,
                                                                 engine::Transform* parent) {
  if (!prefab) return nullptr;
  if (!parent) return engine::Instantiate(prefab);
  return engine::Instantiate(prefab, parent, parent->position(), parent->rotation());
}

}  // namespace Stepdash
