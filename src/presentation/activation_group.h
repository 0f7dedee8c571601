#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Stepdash {

class ActivationControllerBase;

/// One choice of an `Activator`: what it shows (controllers, enabled
/// components, active objects) and what it switches off while it is the
/// selection (`componentsToDeactivate`, `objectsToDeactivate`).
struct ActivationGroup {
  std::vector<engine::Ref<ActivationControllerBase>> activationControllers;
  std::vector<engine::Ref<engine::GameObject>> objects;
  std::vector<engine::Ref<engine::Behaviour>> components;
  std::vector<engine::Ref<engine::GameObject>> objectsToDeactivate;
  std::vector<engine::Ref<engine::Behaviour>> componentsToDeactivate;

  /// Shows (`activate`) or hides this group, as first state or at run time.
  /// With a `selectedActivationGroup`, items that the selected group holds
  /// in the same list are left alone, so switching between groups never
  /// flickers what they share.
  void Activate(bool activate, const ActivationGroup* selectedActivationGroup,
                bool setFirstState = false);

  /// The object is one of `objects` or `objectsToDeactivate`.
  bool Contains(const engine::GameObject* object) const;
  /// The component is one of `components` or `componentsToDeactivate`.
  bool Contains(const engine::Behaviour* component) const;
  bool Contains(const ActivationControllerBase* controller) const;
};

}  // namespace Stepdash
