#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

class Animator;

/// Advances the scene's enabled animators once a frame, after Update and the
/// delayed calls and before LateUpdate, in the order they were enabled.
class AnimationSystem : public SceneSystem {
 public:
  /// Before the effects, which may follow what the animators moved.
  int order() const override { return -100; }
  void Animate(float deltaTime, float unscaledDeltaTime) override;

  void Register(Animator* animator);
  void Unregister(Animator* animator);
  int animatorCount() const { return static_cast<int>(animators_.size()); }

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animator>> walk_;
};

}  // namespace engine
