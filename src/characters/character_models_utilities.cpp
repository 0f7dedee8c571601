/*
 * Connects a figure's renderers and interface images to the skin system, moves object trees to
 * another layer and instantiates templates. Both skin overloads get their components through
 * AddOrGetComponent, so a repeated call on the same object reuses what is there and only rewrites
 * its fields. Nothing is kept here between calls: the results live on the objects passed in.
 */
#include "characters/character_models_utilities.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/layers.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "skins/material_instance.h"
#include "skins/skin_item_applicators.h"
#include "skins/skin_user_base.h"

namespace Stepdash {

namespace {

// Sets the object first, then descends depth first, so the recursion goes as deep as the
// hierarchy.
void SetLayerRecursively(engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  engine::Transform* t = object.transform();
  for (int i = 0; i < t->childCount(); ++i)
    SetLayerRecursively(*t->GetChild(i)->gameObject(), layer);
}

}  // namespace

void CharacterModelsUtilities::SetSkinApplicator(
    const std::vector<engine::Ref<engine::Renderer>>& renderers, const std::string& colorName,
    VorAvod::SkinUserBase* skinUser) {
  for (const auto& entry : renderers) {
    engine::Renderer* renderer = entry.Get();
    if (!renderer) continue;
    engine::GameObject& object = *renderer->gameObject();
    bool added = false;
    auto* instance = AddOrGetComponent<VorAvod::MaterialInstance>(object, added);
    instance->rendererComponent = renderer;
    // Recorded only when the component is new: a later call keeps the first material and colour,
    // even if the renderer's shared material has changed since. With no material, the colour stays
    // at its default.
    if (added) {
      instance->sharedMaterial = renderer->sharedMaterial();
      if (instance->sharedMaterial) instance->color = instance->sharedMaterial->color;
    }
    // One applicator per object: a second call with another colour name, or a second renderer on
    // the same object, redirects the existing applicator instead of adding one.
    auto* applicator =
        AddOrGetComponent<VorAvod::SkinItemApplicator_MaterialInstance_Color>(object);
    applicator->materialInstance = instance;
    applicator->skinItemName = colorName;
    applicator->skinUser = skinUser;
  }
}

void CharacterModelsUtilities::SetSkinApplicator(
    const std::vector<engine::Ref<engine::ui::Image>>& images, const std::string& colorName,
    VorAvod::SkinUserBase* skinUser) {
  for (const auto& entry : images) {
    engine::ui::Image* image = entry.Get();
    if (!image) continue;
    auto* applicator =
        AddOrGetComponent<VorAvod::SkinItemApplicator_ImageColor>(*image->gameObject());
    applicator->image = image;
    applicator->skinItemName = colorName;
    applicator->skinUser = skinUser;
  }
}

void CharacterModelsUtilities::SetLayer_AllChildren(engine::GameObject* object,
                                                    const std::string& layerName) {
  if (!object) return;
  const int layer = engine::Layers::NameToLayer(layerName);
  // A negative index means the name is unknown; returning here leaves the whole tree on its old
  // layers.
  if (layer < 0) {
    engine::Log::Warning("CharacterModelsUtilities : SetLayer_AllChildren : no layer named " +
                         layerName);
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
