#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "presentation/activation_group.h"

namespace Stepdash {

/// A radio selection of activation groups: selecting an index shows that
/// group and hides every other, leaving alone what the selected group shares
/// with them. Screens, panels, a camera's views and effect switches are all
/// driven this way. The index may also follow the designer-animated
/// `animatedIndex` (with `animateIndex`), checked every frame after all
/// updates.
///
/// At creation the stored index is applied at once (as a first state), so
/// the groups start consistent with it.
///
/// The stored index is taken as given, also outside the groups: selecting
/// -1 from any index but 0 hides every group (from 0 it changes nothing,
/// since -1 clamps to the stored 0).
class Activator : public engine::Behaviour {
 public:
  int selectedIndex = 0;
  /// Follow `animatedIndex` (rounded down) every frame.
  bool animateIndex = false;
  /// Driven by an animation clip ("Activator" / "animatedIndex").
  float animatedIndex = 0;
  std::vector<ActivationGroup> activationGroups;

  int SelectedIndex() const { return selectedIndex; }
  /// Stores `v` and updates at run time, when its clamped value differs
  /// from the stored index.
  void SetSelectedIndex(int v);
  /// Stores the clamped index and applies it at once, without animation.
  void SetFirstActiveState(int index);
  /// Applies the stored index again at run time.
  void UpdateActivation();
  /// Shows group `index` (at run time) without touching the others.
  void ForceActive(int index);
  /// Hides every group, then applies the stored index again.
  void ForceReset();
  /// The animated update (see `animateIndex`).
  void ForceUpdate();

  /// `index` clamped into the groups (0 when there are none).
  int Clamp(int index) const;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void UpdateActivation(int index, bool setFirstState);
  void AnimatedUpdate();
};

/// Registers the "Activator" / "animatedIndex" animation binding. Safe to call again.
void RegisterActivatorAnimationBinding();

}  // namespace Stepdash
