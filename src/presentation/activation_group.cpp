/*
 * Applies one choice to five lists in turn: controllers, components and objects follow `activate`,
 * while the two lists of things to switch off get its opposite. Empty references are skipped, so a
 * list may outlive what it names. When a selected group is passed, an entry is compared only with
 * that group's list of the same kind.
 */
#include "presentation/activation_group.h"

#include <algorithm>

#include "presentation/activation_controller_base.h"

namespace Stepdash {
namespace {

template <class T>
bool Holds(const std::vector<engine::Ref<T>>& list, const engine::Ref<T>& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

template <class T, class U>
bool HoldsPointer(const std::vector<engine::Ref<T>>& list, const U* item) {
  // Without the `item` check a null query would match an empty reference in the list.
  return item && std::any_of(list.begin(), list.end(),
                             [item](const engine::Ref<T>& r) { return r.Get() == item; });
}

}  // namespace

bool ActivationGroup::Contains(const engine::GameObject* object) const {
  return HoldsPointer(objects, object) || HoldsPointer(objectsToDeactivate, object);
}

bool ActivationGroup::Contains(const engine::Behaviour* component) const {
  return HoldsPointer(components, component) || HoldsPointer(componentsToDeactivate, component);
}

// A pointer typed as a controller picks this overload rather than the one for behaviours, so a
// controller listed only in `components` is not found.
bool ActivationGroup::Contains(const ActivationControllerBase* controller) const {
  return HoldsPointer(activationControllers, controller);
}

void ActivationGroup::Activate(bool activate, const ActivationGroup* selected, bool setFirstState) {
  // While the other groups are hidden, what the selected group shows too stays shown.
  const bool sharedProtected = selected && !activate;
  for (const auto& ref : activationControllers) {
    ActivationControllerBase* controller = ref.Get();
    if (!controller) continue;
    if (sharedProtected && Holds(selected->activationControllers, ref)) continue;
    controller->Activate(activate, setFirstState);
  }
  for (const auto& ref : components) {
    engine::Behaviour* component = ref.Get();
    if (!component) continue;
    if (sharedProtected && Holds(selected->components, ref)) continue;
    component->SetEnabled(activate);
  }
  for (const auto& ref : objects) {
    engine::GameObject* object = ref.Get();
    if (!object) continue;
    if (sharedProtected && Holds(selected->objects, ref)) continue;
    object->SetActive(activate);
  }
  // What the selected group switches off stays off while another group is
  // hidden (hiding a group switches its own list back on).
  for (const auto& ref : componentsToDeactivate) {
    engine::Behaviour* component = ref.Get();
    if (!component) continue;
    // If groups A and B both switch off X, moving from A to B leaves X off; if only A does, hiding
    // A turns X back on.
    if (selected && Holds(selected->componentsToDeactivate, ref)) continue;
    component->SetEnabled(!activate);
  }
  for (const auto& ref : objectsToDeactivate) {
    engine::GameObject* object = ref.Get();
    if (!object) continue;
    if (selected && Holds(selected->objectsToDeactivate, ref)) continue;
    object->SetActive(!activate);
  }
}

}  // namespace Stepdash
