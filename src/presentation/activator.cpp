/*
 * Keeps one group shown by applying a stored index to the whole list, either as a first state or
 * at run time. Direct selection and the animated index both end in the private `UpdateActivation`,
 * which shows the chosen group and then hides the rest. That method relies on `selectedIndex`
 * being stored before it is called.
 */
#include "presentation/activator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_bindings.h"

namespace Stepdash {

int Activator::Clamp(int index) const {
  const int count = static_cast<int>(activationGroups.size());
  // `std::clamp` is undefined when the upper bound, here -1, is below the lower.
  if (count == 0) return 0;
  return std::clamp(index, 0, count - 1);
}

void Activator::UpdateActivation(int index, bool setFirstState) {
  const int count = static_cast<int>(activationGroups.size());
  const bool inRange = index >= 0 && index < count;
  // Shown first and in full; the hides below then spare what it shares. Moving from objects {A, B}
  // to {B, C} switches B and C on, then only A off.
  if (inRange) activationGroups[static_cast<size_t>(index)].Activate(true, nullptr, setFirstState);
  const ActivationGroup* selected =
      inRange ? &activationGroups[static_cast<size_t>(index)] : nullptr;
  for (int i = 0; i < count; ++i) {
    if (i == selectedIndex) continue;
    activationGroups[static_cast<size_t>(i)].Activate(false, selected, setFirstState);
  }
}

void Activator::UpdateActivation() { UpdateActivation(selectedIndex, false); }

void Activator::SetSelectedIndex(int v) {
  // With three groups and 2 stored, 5 clamps to 2 and is ignored; with 1 stored, 5 is kept as
  // given and every group is hidden.
  if (Clamp(v) == selectedIndex) return;
  selectedIndex = v;
  UpdateActivation(v, false);
}

void Activator::SetFirstActiveState(int index) {
  selectedIndex = Clamp(index);
  UpdateActivation(selectedIndex, true);
}

void Activator::ForceActive(int index) {
  // The stored index stays as it was, so a later update may hide this group again.
  if (index < 0 || index >= static_cast<int>(activationGroups.size())) return;
  activationGroups[static_cast<size_t>(index)].Activate(true, nullptr, false);
}

void Activator::ForceReset() {
  for (ActivationGroup& group : activationGroups) group.Activate(false, nullptr, false);
  UpdateActivation(selectedIndex, false);
}

void Activator::ForceUpdate() { AnimatedUpdate(); }

void Activator::AnimatedUpdate() {
  if (!animateIndex) return;
  // Rounding down differs from a plain cast below zero: 1.9 gives 1, but -0.5 gives -1, not 0.
  SetSelectedIndex(static_cast<int>(std::floor(animatedIndex)));
}

void Activator::Awake() {
  RegisterActivatorAnimationBinding();
  selectedIndex = Clamp(selectedIndex);
  // The groups start as the stored index says, at once: what a designer
  // sees while laying the scene out is what the first frame shows.
  UpdateActivation(selectedIndex, true);
  AnimatedUpdate();
}

void Activator::Start() { AnimatedUpdate(); }

void Activator::LateUpdate() { AnimatedUpdate(); }

void RegisterActivatorAnimationBinding() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::AnimationBindings::Register<Activator>(
      "Activator", "animatedIndex", [](const Activator& a) { return a.animatedIndex; },
      [](Activator& a, float v) { a.animatedIndex = v; });
}

}  // namespace Stepdash
