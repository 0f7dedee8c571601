/*
 * Keeps the list of enabled animators and moves them on by scaled or unscaled time. Registering
 * twice has no effect, and the walk runs over a copy so that the list may change meanwhile.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animator.h"

namespace engine {

void AnimationSystem::Register(Animator* animator) {
  const Ref<Animator> ref(animator);
  if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end())
    animators_.push_back(ref);
}

void AnimationSystem::Unregister(Animator* animator) {
  const Ref<Animator> ref(animator);
  std::erase(animators_, ref);
}

void AnimationSystem::Animate(float deltaTime, float unscaledDeltaTime) {
  // Destroyed animators left empty handles behind.
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
  // Animation hooks and events may enable or disable animators: walk a copy.
  walk_.assign(animators_.begin(), animators_.end());
  for (const Ref<Animator>& ref : walk_) {
    Animator* animator = ref.Get();
    // An animator earlier in the walk may have destroyed or disabled this one after the copy was
    // taken.
    if (!animator || !animator->isActiveAndEnabled()) continue;
    animator->Advance(animator->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime
                                                                               : deltaTime);
  }
}

}  // namespace engine
