#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace Stepdash {

/// One selectable set of things an `Activator` switches together: objects
/// to show and components to enable while the set is selected, and objects
/// and components to switch the other way.
struct ActivationGroup {
  std::vector<engine::Ref<engine::GameObject>> objects;
  std::vector<engine::Ref<engine::Behaviour>> components;
  std::vector<engine::Ref<engine::GameObject>> objectsToDeactivate;
  std::vector<engine::Ref<engine::Behaviour>> componentsToDeactivate;

  bool Contains(const engine::GameObject* a_oObject) const;
  bool Contains(const engine::Behaviour* a_oComponent) const;
  /// Switches the group on or off; with a selected group given, what that
  /// group shares with this one is left as the selected group wants it.
  void Activate(bool a_bActivate, const ActivationGroup* a_oSelectedGroup);
};

/// A radio selection: exactly the group at `selectedIndex` is on (screens,
/// views). Items shared by several groups stay on while switching between
/// them. An index out of range switches every group off.
class Activator : public engine::Behaviour {
 public:
  int selectedIndex = 0;
  /// Follow `animatedIndex` every frame (an animation drives the selection).
  bool animateIndex = false;
  float animatedIndex = 0;
  std::vector<ActivationGroup> activationGroups;

  int SelectedIndex() const { return selectedIndex; }
  /// A different index (after clamping) switches the groups.
  void SetSelectedIndex(int a_iIndex);
  /// Stores the clamped index and switches at once.
  void SetFirstActiveState(int a_iIndex);
  void UpdateActivation();
  void ForceActive(int a_iIndex);
  void ForceReset();
  void ForceUpdate();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  int Clamp(int a_iIndex) const;
  void UpdateWithIndex(int a_iIndex);
};

}  // namespace Stepdash
