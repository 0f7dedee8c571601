#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Stepdash {

class ActivationControllerHub;

/// One boolean shown/hidden state of a piece of the interface (a screen, a
/// panel, a decoration), applied either at once (the first state, without
/// animation) or at run time (after an optional delay, with the subclass's
/// animation). Subclasses report the end of a show or a hide through
/// `NotifyRuntimeActivationEnd` / `NotifyRuntimeDeactivationEnd`, so objects
/// are switched off only once they have animated out.
///
/// On creation the controller applies its designer `active` value as a
/// run-time change (the first one always goes through). Delayed changes are
/// named delayed calls: a newer request of the same kind replaces a pending
/// one, while a pending show is not cancelled by a hide request (nor the
/// reverse).
class ActivationControllerBase : public engine::Behaviour {
 public:
  /// After every change of `active` (first state or run time).
  engine::Event<ActivationControllerBase*> onActiveChange;
  /// When a hide has finished (the object may now be switched off).
  engine::Event<ActivationControllerBase*> onDeactivationEnd;
  /// When a show has finished.
  engine::Event<ActivationControllerBase*> onActivationEnd;

  /// Designer value: the initial state.
  bool active = false;
  /// Seconds before a run-time show is applied.
  float activeDelay = 0;
  /// Seconds before a run-time hide is applied.
  float deactiveDelay = 0;
  /// A show has been applied and has not yet reported its end.
  bool activationInProgress = false;
  /// The next run-time change is the first one (it goes through even when
  /// it asks for the current state).
  bool firstActive = true;
  /// The hub this controller belongs to, or none.
  engine::Ref<ActivationControllerHub> activationControllerHub;

  bool Active() const { return active; }
  /// Requests a run-time change (ignored after the first change when `v`
  /// is the current state).
  void SetActive(bool v);
  /// First state when `setFirstState`, else a run-time change.
  void Activate(bool activate, bool setFirstState);
  /// Applies `firstActiveState` at once, without delay or animation;
  /// `firstActive` is left as it is.
  void SetFirstActiveState(bool firstActiveState);
  bool ActivationInProgress() const { return activationInProgress; }
  bool FirstActive() const { return firstActive; }
  void SetActivationControllerHub(ActivationControllerHub* hub);

  /// A hide has been applied and its end is still to be reported.
  bool DeactivationInProgress() const { return deactivationInProgress_; }
  /// A delayed show or hide is waiting.
  bool ShowPending() const;
  bool HidePending() const;

  /// The show has finished: clears `activationInProgress`, raises `onActivationEnd`.
  void NotifyRuntimeActivationEnd();
  /// The hide has finished: tells the hub, then raises `onDeactivationEnd`.
  void NotifyRuntimeDeactivationEnd();

  void Awake() override;

 protected:
  virtual void OnSetFirstActiveState() = 0;
  virtual void OnActiveChange() = 0;
  virtual void OnActivationEnd() {}
  virtual void OnDeactivationEnd() {}
  virtual void OnAwake() {}
  /// Asked right after a run-time hide was applied: will this hide report
  /// its end (or has it already)? Kinds that never report answer false, so
  /// a hub waiting for its children does not wait for them.
  virtual bool HideReportsItsEnd() const { return false; }

 private:
  void ShowNow();
  void HideNow();

  bool deactivationInProgress_ = false;
};

/// Registers the animation events "NotifyRuntimeActivationEnd" and
/// "NotifyRuntimeDeactivationEnd" for every activation controller, so a
/// clip can report the end of its show or hide. Safe to call again.
void RegisterActivationControllerAnimationEvents();

}  // namespace Stepdash
