/*
 * Instantiates templates and reshapes the copies: one path strips components by type, the other
 * puts a copy in the place of each live object given. Types arrive as data with a predicate, so
 * matching here needs no template code.
 */
#include "engine/core/component_builder_utility.h"

#include <algorithm>

namespace engine {
namespace {

bool MatchesAny(const Component& component, const std::vector<ComponentType>& types) {
  return std::any_of(types.begin(), types.end(), [&component](const ComponentType& type) {
    // An entry with an empty predicate matches nothing; calling it would throw.
    return type.matches && type.matches(component);
  });
}

}  // namespace

GameObject* ComponentBuilderUtility::CopyComponents(
    const std::string& name, const Template& source,
    const std::vector<ComponentType>& componentTypesToCopy) {
  if (!source) return nullptr;
  GameObject* copy = Instantiate(source);
  copy->SetName(name);
  DestroyComponents(copy, componentTypesToCopy, true, true);
  return copy;
}

void ComponentBuilderUtility::DestroyComponents(GameObject* object,
                                                const std::vector<ComponentType>& componentTypes,
                                                bool keepComponentTypes,
                                                bool immediateDestruction) {
  if (!object) return;
  // Picked first, destroyed after: destroying changes the object's list.
  std::vector<Component*> doomed;
  for (const auto& component : object->components()) {
    if (component->isDestroyed() || dynamic_cast<const Transform*>(component.get())) continue;
    // One comparison serves both modes: without keepComponentTypes a match is doomed, with it a
    // non-match. An empty type list therefore dooms nothing in the first mode and all but the
    // transform in the second.
    if (MatchesAny(*component, componentTypes) != keepComponentTypes)
      doomed.push_back(component.get());
  }
  for (Component* component : doomed) {
    if (immediateDestruction) {
      DestroyImmediate(component);
    } else {
      Destroy(component);
    }
  }
}

void ReplaceByUtility::ReplaceBy(const std::vector<GameObject*>& objectsToReplace,
                                 const Template& model, std::vector<GameObject*>* created,
                                 bool scaleOverride) {
  if (!model) return;
  for (GameObject* replaced : objectsToReplace) {
    // Skipped entries add nothing to `created`, so its indices need not line up with the input's.
    if (!replaced || replaced->isDestroyed()) continue;
    GameObject* copy = Instantiate(model);
    const Vector3 modelScale = copy->transform()->localScale();
    const Transform* from = replaced->transform();
    Transform* to = copy->transform();
    copy->SetName(replaced->name());
    to->SetParent(from->parent(), false);
    // The index counts among the parent's children, so the parent has to be set first.
    to->SetSiblingIndex(from->GetSiblingIndex());
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(scaleOverride ? modelScale : from->localScale());
    copy->SetActive(replaced->activeSelf());
    // Comes last because `from` points into this object and its name, placement and active flag
    // are read up to here.
    DestroyImmediate(replaced);
    if (created) created->push_back(copy);
  }
}

}  // namespace engine
