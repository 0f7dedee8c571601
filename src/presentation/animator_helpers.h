#pragma once

#include <string>
#include <vector>

#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
}

namespace Stepdash {

/// An animator's parameters with one more choice: a trigger that no state
/// took by the end of the frame is reset, so it cannot fire later by
/// surprise.
class EnhancedAnimatorController : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;
  std::vector<std::string> triggerToResetNames;

  void Awake() override;
  void SetTrigger(const std::string& name, bool resetOnNextFrame);
  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  /// Resets the remembered triggers and forgets them.
  void LateUpdate() override;
};

/// Whenever it is enabled, its animator (the one on its object) is
/// evaluated at once, so the first frame shown already has the pose.
class ForceAnimatorUpdateOnEnable : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;

  void OnEnable() override;
};

/// On a resting state: disables the animator when the state is entered,
/// optionally after evaluating it once more so the state's pose is written
/// first (the evaluation enters the state again; the guard ignores that).
class StateMachineBehaviour_DeactivateAnimator : public engine::StateMachineBehaviour {
 public:
  bool forceUpdateBeforeDeactivation = false;
  bool forceUpdate = false;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                    int layerIndex) override;
};

}  // namespace Stepdash
