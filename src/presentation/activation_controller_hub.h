#pragma once

#include <vector>

#include "engine/core/object.h"
#include "presentation/activation_controller_base.h"

namespace Stepdash {

/// Fans one state out to child controllers. Its object (when it controls
/// it) comes on with a show and goes off only once every child that is
/// hiding with an animation has reported the end of its hide. Children that
/// cannot report (already hidden, a kind that never reports, an animator
/// that cannot play, none at all) are not waited for, so the hub always
/// completes its hide.
class ActivationControllerHub : public ActivationControllerBase {
 public:
  /// Switch the hub's own object on with a show and off after the hide.
  bool controlObjectActivation = true;
  std::vector<engine::Ref<ActivationControllerBase>> controllers;
  /// Children counted by the last change: all of them after a show, those
  /// whose hide is still running after a hide.
  int activatedChildrenCount = 0;

  /// A child has finished its hide (called by the child).
  void NotifyChildDeactivationEnd(ActivationControllerBase* child);

 protected:
  void OnAwake() override;
  void OnSetFirstActiveState() override;
  void OnActiveChange() override;
  void OnDeactivationEnd() override;
  bool HideReportsItsEnd() const override { return true; }

 private:
  void CompleteHideWhenNoChildWaits();

  std::vector<engine::Ref<ActivationControllerBase>> waiting_;
  bool fanningOut_ = false;
};

}  // namespace Stepdash
