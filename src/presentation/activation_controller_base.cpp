#include "presentation/activation_controller_base.h"

#include "engine/animation/animation_event_handlers.h"
#include "presentation/activation_controller_hub.h"

namespace Stepdash {
namespace {

// Names of the delayed calls: a newer request of the same kind replaces a
// pending one, and the two kinds never cancel each other.
constexpr const char* kShowCall = "ActivationController_Show";
constexpr const char* kHideCall = "ActivationController_Hide";

}  // namespace

void ActivationControllerBase::Awake() {
  RegisterActivationControllerAnimationEvents();
  OnAwake();
  // `firstActive` is still set, so the designer state always goes through.
  SetActive(active);
}

void ActivationControllerBase::SetActive(bool v) {
  if (!firstActive && v == active) return;
  if (v) {
    CancelInvoke(kShowCall);
    if (activeDelay <= 0) {
      ShowNow();
    } else {
      Invoke(kShowCall, activeDelay, [this] { ShowNow(); });
    }
  } else {
    CancelInvoke(kHideCall);
    if (deactiveDelay <= 0) {
      HideNow();
    } else {
      Invoke(kHideCall, deactiveDelay, [this] { HideNow(); });
    }
  }
  firstActive = false;
}

void ActivationControllerBase::Activate(bool activate, bool setFirstState) {
  if (setFirstState) {
    SetFirstActiveState(activate);
  } else {
    SetActive(activate);
  }
}

void ActivationControllerBase::SetFirstActiveState(bool firstActiveState) {
  active = firstActiveState;
  // A first state is applied at once: no hide is left running.
  deactivationInProgress_ = false;
  OnSetFirstActiveState();
  onActiveChange.Raise(this);
}

void ActivationControllerBase::SetActivationControllerHub(ActivationControllerHub* hub) {
  activationControllerHub = hub;
}

bool ActivationControllerBase::ShowPending() const { return IsInvoking(kShowCall); }
bool ActivationControllerBase::HidePending() const { return IsInvoking(kHideCall); }

void ActivationControllerBase::ShowNow() {
  active = true;
  activationInProgress = true;
  deactivationInProgress_ = false;
  OnActiveChange();
  onActiveChange.Raise(this);
}

void ActivationControllerBase::HideNow() {
  active = false;
  deactivationInProgress_ = true;
  OnActiveChange();
  onActiveChange.Raise(this);
  if (deactivationInProgress_ && !HideReportsItsEnd()) {
    // Nothing will report the end of this hide; a hub that counted on it
    // (a delayed hide) must not wait for it.
    deactivationInProgress_ = false;
    if (ActivationControllerHub* hub = activationControllerHub.Get())
      hub->NotifyChildDeactivationEnd(this);
  }
}

void ActivationControllerBase::NotifyRuntimeActivationEnd() {
  activationInProgress = false;
  OnActivationEnd();
  onActivationEnd.Raise(this);
}

void ActivationControllerBase::NotifyRuntimeDeactivationEnd() {
  deactivationInProgress_ = false;
  if (ActivationControllerHub* hub = activationControllerHub.Get())
    hub->NotifyChildDeactivationEnd(this);
  OnDeactivationEnd();
  onDeactivationEnd.Raise(this);
}

void RegisterActivationControllerAnimationEvents() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::AnimationEventHandlers::Register<ActivationControllerBase>(
      "NotifyRuntimeActivationEnd", [](ActivationControllerBase& c, const engine::AnimationEvent&) {
        c.NotifyRuntimeActivationEnd();
      });
  engine::AnimationEventHandlers::Register<ActivationControllerBase>(
      "NotifyRuntimeDeactivationEnd",
      [](ActivationControllerBase& c, const engine::AnimationEvent&) {
        c.NotifyRuntimeDeactivationEnd();
      });
}

}  // namespace Stepdash
