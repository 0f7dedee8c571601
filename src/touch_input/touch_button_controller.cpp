/*
 * Drives a button from a finger or a mouse button: it looks for a press in the touch zones,
 * follows it, and ends it as a release or a cancel. Each update goes through `UpdateController`,
 * which first matches the button's enabled state and then either searches for a touch or tracks
 * the running one. `currentTouchInfos` names the pointer being followed, `touched` says whether a
 * touch runs, and `TouchUsageManager` holds the claim shared with other controllers. A claim made
 * in `StartTouch` is handed back by `EndTouch` or `CancelTouch`.
 */
#include "touch_input/touch_button_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "touch_input/button.h"
#include "touch_input/touch_controller_scheduler.h"
#include "touch_input/touch_layer.h"
#include "touch_input/touch_usage_manager.h"
#include "touch_input/touch_utility.h"
#include "touch_input/touch_zone_base.h"

namespace RorOdoriz {
namespace {

// A finger that has just landed is not held yet, so searches for held touches pass over it until
// its phase changes.
bool IsHeldPhase(engine::TouchPhase a_ePhase) {
  return a_ePhase == engine::TouchPhase::Moved || a_ePhase == engine::TouchPhase::Stationary;
}

bool IsOverPhase(engine::TouchPhase a_ePhase) {
  return a_ePhase == engine::TouchPhase::Ended || a_ePhase == engine::TouchPhase::Canceled;
}

}  // namespace

Button* TouchButtonController::ControlledButton() const { return controlledButton.Get(); }

void TouchButtonController::SetTouchSortingLayerName(const std::string& a_rLayerName) {
  if (a_rLayerName == touchSortingLayerName) return;
  touchSortingLayerName = a_rLayerName;
  // Marks the cached ID as stale, so the next read looks the new name up. It has to happen before
  // the scheduler is told, in case sorting reads the ID.
  touchSortingLayerRevision = -1;
  TouchControllerScheduler::OnUpdateSorting(this);
}

int TouchButtonController::TouchSortingLayerID() const {
  // The name is what is stored and the ID is derived from it. A new layer revision forces a fresh
  // lookup; otherwise the cached number is returned.
  if (touchSortingLayerRevision != TouchLayer::Revision()) {
    touchSortingLayerID = TouchLayer::TouchLayerNameToID(touchSortingLayerName);
    touchSortingLayerRevision = TouchLayer::Revision();
  }
  return touchSortingLayerID;
}

void TouchButtonController::SetTouchSortingLayerID(int a_iLayerID) {
  if (a_iLayerID == TouchSortingLayerID()) return;
  touchSortingLayerRevision = -1;
  // The ID is kept as a name, so later reads go through the lookup again and follow changes to the
  // layers.
  touchSortingLayerName = TouchLayer::TouchLayerIDToName(a_iLayerID);
  TouchControllerScheduler::OnUpdateSorting(this);
}

void TouchButtonController::SetTouchSortingOrder(int a_iOrder) {
  if (a_iOrder == touchSortingOrder) return;
  touchSortingOrder = a_iOrder;
  TouchControllerScheduler::OnUpdateSorting(this);
}

void TouchButtonController::Start() {
  touchSortingLayerRevision = -1;
  // The result decides who drives the controller: `Update` does the work itself only when
  // registration failed, which avoids a second update per frame.
  manageByScheduler = TouchControllerScheduler::TryToRegister(this);
  if (touchStartMode == ETouchStartMode::MustTapButDontNeedToOnStart &&
      TryToFindATouchInTheZone()) {
    StartTouchIfEnoughClick();
  }
}

void TouchButtonController::Update() {
  if (!manageByScheduler) UpdateController();
}

void TouchButtonController::OnEnable() { OnButtonEnable(); }

// Cancels rather than ends, so a press cut short by disabling never reaches the button as a
// release.
void TouchButtonController::OnDisable() { CancelTouch(); }

void TouchButtonController::OnDestroy() {
  TouchControllerScheduler::TryToUnregister(this);
  manageByScheduler = false;
}

void TouchButtonController::OnButtonEnable() {
  // In this mode a finger already resting in the zone counts as a tap at the moment of enabling,
  // without having to land again.
  if (touchStartMode == ETouchStartMode::MustTapButDontNeedToOnEnable &&
      TryToFindATouchInTheZone()) {
    StartTouchIfEnoughClick();
  }
  buttonEnabled = true;
}

void TouchButtonController::UpdateController() {
  const Button* button = ControlledButton();
  // Without a button there is no enabled state to copy, so the controller switches itself on at
  // its first update after a cancel.
  if (!button) {
    if (!buttonEnabled) OnButtonEnable();
  } else if (button->enabled() != buttonEnabled) {
    if (button->enabled()) {
      OnButtonEnable();
    } else {
      CancelTouch();
    }
  }
  if (buttonEnabled) UpdateTouch();
  // Raised on every call, also while the controller is switched off.
  afterUpdate.Raise();
}

void TouchButtonController::ProcessClickCount() {
  // The count is dropped on the first update that finds the full duration already passed, before
  // new taps are looked for. A tap arriving in that update therefore starts again from one.
  if (timeSinceLastClick >= clickCountRules.clickRemanenceDuration) {
    numberOfClick = 0;
  } else {
    timeSinceLastClick += engine::Time::deltaTime();
  }
}

void TouchButtonController::UpdateTouch() {
  ProcessClickCount();
  // Added before a start is tried, so the update that begins a touch contributes no hold time.
  if (touched) hold.holdDuration += engine::Time::deltaTime();
  if (!touched) {
    TryToStartTheTouch();
    // A touch that has just started falls through and is tracked in the same update.
    if (!touched) return;
  }
  const bool ok = TryToUpdateCurrentTouchPosition();
  // Runs after the end tests, so those see the swipe state of the previous update; a swipe
  // measured now can end or cancel the touch on the next one.
  UpdateSwiping();
  if (!ok) EndTouch();
}

bool TouchButtonController::TryToStartTheTouch() {
  // `DontNeedToTap` accepts a finger that slid into the zone while held; the other modes need one
  // that lands there in this frame.
  const bool found = touchStartMode == ETouchStartMode::DontNeedToTap
                         ? TryToFindATouchInTheZone()
                         : TryToFindABeginningTouchInTheZone();
  return found && StartTouchIfEnoughClick();
}

bool TouchButtonController::TryToFindABeginningTouchInTheZone() {
  // Fingers are tried before mouse buttons, and the first one accepted wins, so the order of
  // `clickFilter.mouseButtons` sets the priority among buttons.
  if (TouchUtility::MultiTouchEnabled()) {
    const int count = engine::Input::touchCount();
    for (int i = 0; i < count; ++i) {
      const engine::Touch touch = engine::Input::GetTouch(i);
      if (touch.phase != engine::TouchPhase::Began) continue;
      if (TryToGetTheTouchIfInTheZone(ETouchInstigator::Finger, touch.fingerId, touch.position))
        return true;
    }
  }
  for (int mouseButton : clickFilter.mouseButtons) {
    if (!engine::Input::GetMouseButtonDown(mouseButton)) continue;
    if (TryToGetTheTouchIfInTheZone(ETouchInstigator::Mouse, mouseButton,
                                    engine::Input::mousePosition()))
      return true;
  }
  return false;
}

bool TouchButtonController::TryToFindATouchInTheZone() {
  if (TouchUtility::MultiTouchEnabled()) {
    const int count = engine::Input::touchCount();
    for (int i = 0; i < count; ++i) {
      const engine::Touch touch = engine::Input::GetTouch(i);
      if (!IsHeldPhase(touch.phase)) continue;
      if (TryToGetTheTouchIfInTheZone(ETouchInstigator::Finger, touch.fingerId, touch.position))
        return true;
    }
  }
  for (int mouseButton : clickFilter.mouseButtons) {
    if (!engine::Input::GetMouseButton(mouseButton)) continue;
    if (TryToGetTheTouchIfInTheZone(ETouchInstigator::Mouse, mouseButton,
                                    engine::Input::mousePosition()))
      return true;
  }
  return false;
}

bool TouchButtonController::TryToGetTheTouchIfInTheZone(ETouchInstigator a_eInstigator,
                                                        int a_iTouchIndex,
                                                        engine::Vector2 a_f2Position) {
  // Both tests come before any write, so a refused pointer leaves the record as it was.
  if (!IsInTheTouchZone(a_f2Position) || TouchUsageManager::IsTouchUsedExclusively(a_iTouchIndex))
    return false;
  // Tells how to read `touchIndex`: as a finger id or as a mouse button number.
  currentTouchInfos.touchInstigator = a_eInstigator;
  currentTouchInfos.touchIndex = a_iTouchIndex;
  currentTouchInfos.startTouchPosition = a_f2Position;
  currentTouchInfos.touchPosition = a_f2Position;
  return true;
}

bool TouchButtonController::StartTouchIfEnoughClick() {
  // With two clicks needed, the first tap gives 1 and returns false, and a second before the count
  // lapses gives 2 and starts. The count is not cleared by starting, so a third quick tap starts a
  // touch as well.
  ++numberOfClick;
  timeSinceLastClick = 0;
  // The record stays filled while waiting for further taps; only `touched` says a touch runs.
  if (numberOfClick < clickCountRules.numberOfClickNeeded) return false;
  StartTouch();
  return true;
}

void TouchButtonController::StartTouch() {
  StartUseCurrentTouch();
  hold.holdDuration = 0;
  touched = true;
  touchHasBeenCanceled = false;
  platformCanceled_ = false;
  // Pressed last, so code run by the press already finds the claim made and `touched` set.
  if (Button* button = ControlledButton()) button->Press();
}

void TouchButtonController::StartUseCurrentTouch() {
  // A controller holds one finger at a time; a registration left over from
  // a touch that was not ended goes back first.
  StopUseCurrentTouch();
  usedTouchIndex_ = currentTouchInfos.touchIndex;
  TouchUsageManager::StartUseTouch(usedTouchIndex_, this,
                                   touchUsageMode == ETouchUsageMode::UseTouchExclusively);
  useCurrentTouch = true;
}

void TouchButtonController::StopUseCurrentTouch() {
  // Makes the call harmless without a claim, which lets ending, cancelling and starting all call
  // it unconditionally.
  if (!useCurrentTouch) return;
  // The finger registered, not the one the record names now: a swipe event
  // or a forced start may have renamed it, and the registered finger would
  // stay blocked for every other controller.
  TouchUsageManager::StopUseTouch(usedTouchIndex_, this);
  usedTouchIndex_ = -1;
  useCurrentTouch = false;
}

bool TouchButtonController::TryToUpdateCurrentTouchPosition() {
  if (currentTouchInfos.touchInstigator == ETouchInstigator::Finger) {
    engine::Touch touch;
    // A finger that is no longer listed counts as lifted. The stored position is not refreshed in
    // either case, so later zone tests use the last place where the finger was seen held.
    if (!TouchUtility::TryGetTouchByFingerId(currentTouchInfos.touchIndex, touch) ||
        IsOverPhase(touch.phase)) {
      touchEndType = ETouchEndType::Release;
      // The platform took the finger away (a call, a system gesture): the
      // player did not let go, so the press must not click.
      if (touch.phase == engine::TouchPhase::Canceled) {
        touchHasBeenCanceled = true;
        platformCanceled_ = true;
      }
      return false;
    }
    currentTouchInfos.touchPosition = touch.position;
  } else {
    if (!engine::Input::GetMouseButton(currentTouchInfos.touchIndex)) {
      touchEndType = ETouchEndType::Release;
      return false;
    }
    currentTouchInfos.touchPosition = engine::Input::mousePosition();
  }
  // Cancelling is tested before ending: when a swipe would do both, the cancel wins.
  if (!IsTouchStillValidOnTouched()) return false;
  if (HasTouchEnded()) return false;
  return true;
}

bool TouchButtonController::IsTouchStillValidOnTouched() {
  if (touchCancelationMode == ETouchCancelationMode::CancelWhenSwiped && swiping) {
    touchEndType = ETouchEndType::Swipe;
    touchHasBeenCanceled = true;
    return false;
  }
  if (touchCancelationMode == ETouchCancelationMode::CancelWhenCursorOutOfZone &&
      !IsInTheTouchZone(currentTouchInfos.touchPosition)) {
    // Recorded as a release, so leaving the zone can still hand the touch to another finger when
    // `EndTouch` allows it.
    touchEndType = ETouchEndType::Release;
    touchHasBeenCanceled = true;
    return false;
  }
  return true;
}

bool TouchButtonController::HasTouchEnded() {
  if ((touchEndMode == ETouchEndMode::EndOnSwipe ||
       touchEndMode == ETouchEndMode::EndOnSwipeOrOnRelease) &&
      swiping) {
    touchEndType = ETouchEndType::Swipe;
    return true;
  }
  // Other modes measure the hold time too but never end on it.
  if (touchEndMode == ETouchEndMode::EndOnHold && hold.holdDuration >= hold.minimumHoldDuration) {
    touchEndType = ETouchEndType::Hold;
    return true;
  }
  return false;
}

void TouchButtonController::UpdateSwiping() {
  const bool isSwipe = touched && swipe.IsASwipe(currentTouchInfos.startTouchPosition,
                                                 currentTouchInfos.touchPosition);
  // Listeners hear only changes. A pointer that moves back towards its start can turn the swipe
  // off again during the same touch.
  if (isSwipe == swiping) return;
  swiping = isSwipe;
  onSwipe.Raise(swiping);
}

void TouchButtonController::StopSwiping() {
  if (!swiping) return;
  swiping = false;
  onSwipe.Raise(false);
}

bool TouchButtonController::IsInTheTouchZone(engine::Vector2 a_f2Position) const {
  // With no zones listed the whole screen is valid. Otherwise one matching zone is enough, and the
  // excluded zones are checked afterwards so that they win where the two overlap.
  bool inside = touchZones.empty();
  for (const auto& zone : touchZones) {
    if (inside) break;
    const TouchZoneBase* z = zone.Get();
    inside = !z || z->ContainsScreenPoint(a_f2Position);
  }
  if (!inside) return false;
  for (const auto& zone : touchZonesExcluded) {
    const TouchZoneBase* z = zone.Get();
    if (!z || z->ContainsScreenPoint(a_f2Position)) return false;
  }
  return true;
}

bool TouchButtonController::IsTouchASuccess() const {
  switch (touchEndMode) {
    case ETouchEndMode::EndOnSwipe:
      return touchEndType == ETouchEndType::Swipe;
    case ETouchEndMode::EndOnHold:
      // Lifting the finger before the minimum hold time ends with the type Release, so the button
      // is cancelled and not clicked.
      return touchEndType == ETouchEndType::Hold;
    case ETouchEndMode::EndOnRelease:
    case ETouchEndMode::EndOnSwipeOrOnRelease:
      break;
  }
  // Reached by the modes that accept a release; only `CancelWhenReleaseOutOfZone` still asks where
  // the pointer was last.
  return touchCancelationMode != ETouchCancelationMode::CancelWhenReleaseOutOfZone ||
         IsInTheTouchZone(currentTouchInfos.touchPosition);
}

void TouchButtonController::EndTouch() {
  // The claim goes back before a successor is searched for, since `StartTouch` will make a new
  // one.
  StopUseCurrentTouch();
  touched = false;
  // A finger the platform cancelled hands nothing over: it is the whole
  // touch that was called off, not a finger lifted among others.
  if (touchTransfertMode == ETouchTransfertMode::SelectAnOtherValidTouchOnTouchEnd &&
      touchEndType == ETouchEndType::Release && !platformCanceled_) {
    // On a handover the function leaves before the button hears of an end: it receives another
    // press for the new pointer and neither a release nor a cancel in between.
    if (TryToFindATouchInTheZone() && StartTouchIfEnoughClick()) return;
  }
  platformCanceled_ = false;
  // Two sources are joined here: a cancel noted while tracking, and an end of a kind the end mode
  // does not accept.
  const bool canceled = touchHasBeenCanceled || !IsTouchASuccess();
  if (Button* button = ControlledButton()) {
    if (canceled) {
      button->Cancel();
    } else {
      if (touchUsageMode == ETouchUsageMode::CancelOtherTouchOnRelease) {
        // Other controllers on this pointer are called off before the button's release runs, so
        // the release acts after they have let go.
        TouchUsageManager::CancelOtherUsedTouches(currentTouchInfos.touchIndex, this, true);
      }
      button->Release();
    }
  } else if (!canceled && touchUsageMode == ETouchUsageMode::CancelOtherTouchOnRelease) {
    TouchUsageManager::CancelOtherUsedTouches(currentTouchInfos.touchIndex, this, true);
  }
  StopSwiping();
}

void TouchButtonController::CancelTouch() {
  StopUseCurrentTouch();
  touched = false;
  platformCanceled_ = false;
  // Sent even when no touch is running, for instance when an idle controller is disabled.
  if (Button* button = ControlledButton()) button->Cancel();
  StopSwiping();
  numberOfClick = 0;
  timeSinceLastClick = 0;
  // Makes the next `UpdateController` run `OnButtonEnable` again if there is no button or the
  // button is enabled, so a cancel does not switch the controller off for good.
  buttonEnabled = false;
}

void TouchButtonController::ForceStartTouch(int a_iTouchIndex, bool a_bForceSwipe) {
  // Any running touch is dropped first, and stays dropped when the index turns out to name no
  // usable pointer. Zones and click counts are not consulted.
  CancelTouch();
  engine::Touch touch;
  if (TouchUtility::MultiTouchEnabled() &&
      TouchUtility::TryGetTouchByFingerId(a_iTouchIndex, touch) && !IsOverPhase(touch.phase)) {
    currentTouchInfos.touchInstigator = ETouchInstigator::Finger;
    currentTouchInfos.touchIndex = a_iTouchIndex;
    currentTouchInfos.startTouchPosition = touch.position;
    currentTouchInfos.touchPosition = touch.position;
  } else if (engine::Input::GetMouseButton(a_iTouchIndex) &&
             std::find(clickFilter.mouseButtons.begin(), clickFilter.mouseButtons.end(),
                       a_iTouchIndex) != clickFilter.mouseButtons.end()) {
    currentTouchInfos.touchInstigator = ETouchInstigator::Mouse;
    currentTouchInfos.touchIndex = a_iTouchIndex;
    currentTouchInfos.startTouchPosition = engine::Input::mousePosition();
    currentTouchInfos.touchPosition = currentTouchInfos.startTouchPosition;
  } else {
    return;
  }
  // The others give up the pointer before this controller claims it in `StartTouch`.
  TouchUsageManager::CancelOtherUsedTouches(a_iTouchIndex, this, false);
  StartTouch();
  // The forced state lasts for one round of end and cancel tests; after that `UpdateSwiping`
  // measures the real distance and may turn it off.
  if (a_bForceSwipe && !swiping) {
    swiping = true;
    onSwipe.Raise(true);
  }
}

void TouchButtonController::SendSwipeEvent(int a_iTouchIndex) {
  // Tracking follows the newly named pointer from the next update on, while start and last
  // positions stay as they were.
  currentTouchInfos.touchIndex = a_iTouchIndex;
  // Sent whether or not the state changed, unlike in `UpdateSwiping`.
  onSwipe.Raise(swiping);
}

}  // namespace RorOdoriz
