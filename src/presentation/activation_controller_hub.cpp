#include "presentation/activation_controller_hub.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace Stepdash {

void ActivationControllerHub::OnAwake() {
  for (const auto& ref : controllers) {
    if (ActivationControllerBase* child = ref.Get()) child->SetActivationControllerHub(this);
  }
}

void ActivationControllerHub::OnSetFirstActiveState() {
  if (controlObjectActivation) gameObject()->SetActive(active);
  waiting_.clear();
  activatedChildrenCount = 0;
  for (const auto& ref : controllers) {
    ActivationControllerBase* child = ref.Get();
    if (!child) continue;
    // The children learn their hub here too, in case this object never woke.
    child->SetActivationControllerHub(this);
    ++activatedChildrenCount;
    child->SetFirstActiveState(active);
  }
}

void ActivationControllerHub::OnActiveChange() {
  if (controlObjectActivation && active) gameObject()->SetActive(true);
  waiting_.clear();
  activatedChildrenCount = 0;
  if (active) {
    for (const auto& ref : controllers) {
      ActivationControllerBase* child = ref.Get();
      if (!child) continue;
      child->SetActivationControllerHub(this);
      ++activatedChildrenCount;
      child->SetActive(true);
    }
    return;
  }
  // Only the children whose hide is still running (or still to come) are
  // waited for: one already hidden, or one that can never report, would
  // keep the hub's object on for good.
  fanningOut_ = true;
  for (const auto& ref : controllers) {
    ActivationControllerBase* child = ref.Get();
    if (!child) continue;
    child->SetActivationControllerHub(this);
    child->SetActive(false);
    if (child->DeactivationInProgress() || child->HidePending()) waiting_.push_back(ref);
  }
  fanningOut_ = false;
  activatedChildrenCount = static_cast<int>(waiting_.size());
  CompleteHideWhenNoChildWaits();
}

void ActivationControllerHub::NotifyChildDeactivationEnd(ActivationControllerBase* child) {
  // A late report from a hide the hub has since cancelled by showing again,
  // or from a child it never waited for, changes nothing.
  if (active) return;
  auto it =
      std::find_if(waiting_.begin(), waiting_.end(),
                   [child](const engine::Ref<ActivationControllerBase>& r) { return r == child; });
  if (it == waiting_.end()) return;
  waiting_.erase(it);
  activatedChildrenCount = static_cast<int>(waiting_.size());
  if (!fanningOut_) CompleteHideWhenNoChildWaits();
}

void ActivationControllerHub::CompleteHideWhenNoChildWaits() {
  // Children destroyed while hiding will never report; they count as done.
  std::erase_if(waiting_, [](const engine::Ref<ActivationControllerBase>& r) { return !r; });
  activatedChildrenCount = static_cast<int>(waiting_.size());
  if (!active && waiting_.empty() && DeactivationInProgress()) NotifyRuntimeDeactivationEnd();
}

void ActivationControllerHub::OnDeactivationEnd() {
  if (controlObjectActivation) gameObject()->SetActive(false);
}

}  // namespace Stepdash
