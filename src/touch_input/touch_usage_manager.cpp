/*
 * Records which controllers use each finger, so that one can claim a finger exclusively or make
 * the others let go. Two tables share the finger index as key: one holds the users, the other the
 * subset that asked for exclusive use. Starting and stopping a use keep them in step, the
 * exclusivity question reads the second, and cancelling walks the first.
 */
#include "touch_input/touch_usage_manager.h"

#include <vector>

#include "engine/core/singleton.h"
#include "touch_input/touch_button_controller.h"

namespace RorOdoriz {

TouchUsageManager* TouchUsageManager::Instance() {
  return engine::Singleton<TouchUsageManager>::instance();
}

void TouchUsageManager::Awake() { holder_ = engine::Singleton<TouchUsageManager>::Claim(this); }

void TouchUsageManager::OnDestroy() {
  // Only the instance that claimed the place gives it up, so a destroyed duplicate leaves the live
  // manager registered.
  if (holder_) engine::Singleton<TouchUsageManager>::Release(this);
  holder_ = false;
}

bool TouchUsageManager::IsTouchUsedExclusively(int a_iTouchIndex) {
  const TouchUsageManager* manager = Instance();
  return manager && manager->usedExclusivelyTouches.ContainsKey(a_iTouchIndex);
}

void TouchUsageManager::StartUseTouch(int a_iTouchIndex, TouchButtonController* a_oController,
                                      bool a_bExclusively) {
  TouchUsageManager* manager = Instance();
  if (!manager || !a_oController) return;
  // Exclusive users go in this table too, so cancelling needs to read only this one to reach them.
  manager->usedTouches.Add(a_iTouchIndex, a_oController);
  if (a_bExclusively) manager->usedExclusivelyTouches.Add(a_iTouchIndex, a_oController);
}

void TouchUsageManager::StopUseTouch(int a_iTouchIndex, TouchButtonController* a_oController) {
  TouchUsageManager* manager = Instance();
  if (!manager) return;
  // The pair leaves both tables, so the caller need not remember whether its use was exclusive.
  manager->usedTouches.Remove(a_iTouchIndex, a_oController);
  manager->usedExclusivelyTouches.Remove(a_iTouchIndex, a_oController);
}

void TouchUsageManager::CancelOtherUsedTouches(int a_iTouchIndex, TouchButtonController* a_oCaller,
                                               bool a_bOnlyLesserPriority) {
  TouchUsageManager* manager = Instance();
  if (!manager) return;
  const auto* users = manager->usedTouches.GetValues(a_iTouchIndex);
  if (!users) return;
  // Cancelled controllers take themselves out of the set being read, so
  // walk a copy. Rare (a forced start or a release that clears the others),
  // so the copy's allocation stays off the steady frame.
  std::vector<TouchButtonController*> others(users->begin(), users->end());
  for (TouchButtonController* other : others) {
    if (other == a_oCaller) continue;
    // Without a caller there is no priority to compare, so the other users are cancelled even when
    // only lesser ones were asked for.
    if (!a_bOnlyLesserPriority || !a_oCaller || HasLesserPriority(*other, *a_oCaller))
      other->CancelTouch();
  }
}

bool TouchUsageManager::HasLesserPriority(const TouchButtonController& a_rOther,
                                          const TouchButtonController& a_rCaller) {
  // The layer decides before the order: layer 0 with order 9 is still lesser than layer 1 with
  // order 0. Equal layer and order give false both ways, so a tie survives a lesser-only cancel.
  if (a_rOther.TouchSortingLayerID() != a_rCaller.TouchSortingLayerID()) {
    return a_rOther.TouchSortingLayerID() < a_rCaller.TouchSortingLayerID();
  }
  return a_rOther.TouchSortingOrder() < a_rCaller.TouchSortingOrder();
}

}  // namespace RorOdoriz
