#include "presentation/activator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace Stepdash {

bool ActivationGroup::Contains(const engine::GameObject* a_oObject) const {
  auto same = [a_oObject](const engine::Ref<engine::GameObject>& o) { return o.Get() == a_oObject; };
  return std::any_of(objects.begin(), objects.end(), same) ||
         std::any_of(objectsToDeactivate.begin(), objectsToDeactivate.end(), same);
}

bool ActivationGroup::Contains(const engine::Behaviour* a_oComponent) const {
  auto same = [a_oComponent](const engine::Ref<engine::Behaviour>& c) { return c.Get() == a_oComponent; };
  return std::any_of(components.begin(), components.end(), same) ||
         std::any_of(componentsToDeactivate.begin(), componentsToDeactivate.end(), same);
}

void ActivationGroup::Activate(bool a_bActivate, const ActivationGroup* a_oSelectedGroup) {
  const bool sharedProtected = a_oSelectedGroup && !a_bActivate;
  for (const auto& ref : components) {
    engine::Behaviour* component = ref.Get();
    if (!component || (sharedProtected && a_oSelectedGroup->Contains(component))) continue;
    component->SetEnabled(a_bActivate);
  }
  for (const auto& ref : objects) {
    engine::GameObject* object = ref.Get();
    if (!object || (sharedProtected && a_oSelectedGroup->Contains(object))) continue;
    object->SetActive(a_bActivate);
  }
  const bool skipShared = a_oSelectedGroup && a_bActivate;
  for (const auto& ref : componentsToDeactivate) {
    engine::Behaviour* component = ref.Get();
    if (!component || (skipShared && a_oSelectedGroup->Contains(component))) continue;
    component->SetEnabled(!a_bActivate);
  }
  for (const auto& ref : objectsToDeactivate) {
    engine::GameObject* object = ref.Get();
    if (!object || (skipShared && a_oSelectedGroup->Contains(object))) continue;
    object->SetActive(!a_bActivate);
  }
}

int Activator::Clamp(int a_iIndex) const {
  const int last = static_cast<int>(activationGroups.size()) - 1;
  return std::max(0, std::min(a_iIndex, last));
}

void Activator::UpdateWithIndex(int a_iIndex) {
  const int count = static_cast<int>(activationGroups.size());
  const bool inRange = a_iIndex >= 0 && a_iIndex < count;
  if (inRange) activationGroups[a_iIndex].Activate(true, nullptr);
  const ActivationGroup* selected = inRange ? &activationGroups[a_iIndex] : nullptr;
  for (int i = 0; i < count; ++i) {
    if (i == a_iIndex) continue;
    activationGroups[i].Activate(false, selected);
  }
}

void Activator::SetSelectedIndex(int a_iIndex) {
  if (Clamp(a_iIndex) == selectedIndex) return;
  selectedIndex = a_iIndex;
  UpdateWithIndex(a_iIndex);
}

void Activator::SetFirstActiveState(int a_iIndex) {
  selectedIndex = Clamp(a_iIndex);
  UpdateWithIndex(selectedIndex);
}

void Activator::UpdateActivation() { UpdateWithIndex(selectedIndex); }

void Activator::ForceActive(int a_iIndex) {
  if (a_iIndex >= 0 && a_iIndex < static_cast<int>(activationGroups.size())) {
    activationGroups[a_iIndex].Activate(true, nullptr);
  }
}

void Activator::ForceReset() {
  for (ActivationGroup& group : activationGroups) group.Activate(false, nullptr);
  UpdateWithIndex(selectedIndex);
}

void Activator::ForceUpdate() {
  if (animateIndex) SetSelectedIndex(static_cast<int>(std::floor(animatedIndex)));
}

void Activator::Awake() {
  selectedIndex = Clamp(selectedIndex);
  UpdateWithIndex(selectedIndex);
}

void Activator::Start() { ForceUpdate(); }

void Activator::LateUpdate() { ForceUpdate(); }

}  // namespace Stepdash
