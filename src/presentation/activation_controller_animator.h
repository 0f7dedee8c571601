#pragma once

#include <string>

#include "engine/core/object.h"
#include "presentation/activation_controller_base.h"

namespace engine {
class Animator;
}

namespace Stepdash {

/// Shows and hides through an animator: a show switches the object on (its
/// animator starts from the entry state, the show animation), a hide fires
/// the `deactiveTriggerName` trigger and leaves the object on until the hide
/// state's `ActivationController_Animator_DeactivateAnimationEnd` hook
/// reports the end.
///
/// A hide that cannot animate (no animator, one that is off or disabled, or
/// a controller without the end hook) completes at once, so the object never
/// stays on waiting for a report that cannot come.
class ActivationController_Animator : public ActivationControllerBase {
 public:
  bool enableAnimatorOnActivation = true;
  bool disableAnimatorOnDeactivation = false;
  /// Switch the object on and off with the state.
  bool controlObjectActivation = true;
  /// Fire `activeTriggerName` on a show (animators whose object stays on).
  bool useActiveTrigger = false;
  std::string activeTriggerName = "active";
  std::string deactiveTriggerName = "deactive";
  engine::Ref<engine::Animator> animator;

  void OnEnable() override;

 protected:
  void OnSetFirstActiveState() override;
  void OnActiveChange() override;
  void OnDeactivationEnd() override;
  bool HideReportsItsEnd() const override { return hideAnimating_; }

 private:
  void ApplyObjectState();
  bool AnimatorPlays() const;

  bool hideAnimating_ = false;
  bool applyingFirstState_ = false;
};

}  // namespace Stepdash
