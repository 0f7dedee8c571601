#include "touch_input/touch_controller_scheduler.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "touch_input/touch_button_controller.h"
#include "touch_input/touch_layer.h"

namespace RorOdoriz {

TouchControllerScheduler* TouchControllerScheduler::Instance() {
  return engine::Singleton<TouchControllerScheduler>::instance();
}

void TouchControllerScheduler::Awake() {
  holder_ = engine::Singleton<TouchControllerScheduler>::Claim(this);
}

void TouchControllerScheduler::OnDestroy() {
  if (!holder_) return;
  engine::Singleton<TouchControllerScheduler>::Release(this);
  holder_ = false;
  // The controllers it updated go back to updating themselves.
  for (TouchButtonController* controller : touchControllersSortedByPriorities)
    controller->manageByScheduler = false;
  touchControllersSortedByPriorities.clear();
}

bool TouchControllerScheduler::TryToRegister(TouchButtonController* a_oController) {
  TouchControllerScheduler* scheduler = Instance();
  if (!scheduler || !a_oController) return false;
  auto& list = scheduler->touchControllersSortedByPriorities;
  if (std::find(list.begin(), list.end(), a_oController) == list.end())
    list.push_back(a_oController);
  scheduler->isSortingDirty = true;
  return true;
}

bool TouchControllerScheduler::TryToUnregister(TouchButtonController* a_oController) {
  TouchControllerScheduler* scheduler = Instance();
  if (!scheduler || !a_oController) return false;
  std::erase(scheduler->touchControllersSortedByPriorities, a_oController);
  return true;
}

void TouchControllerScheduler::OnUpdateSorting(TouchButtonController* a_oController) {
  TouchControllerScheduler* scheduler = Instance();
  if (!scheduler || !a_oController) return;
  scheduler->isSortingDirty = true;
}

void TouchControllerScheduler::UpdateControllers() {
  auto& list = touchControllersSortedByPriorities;
  // A layer added or removed since the last sort moves controllers' ids.
  if (sortedLayerRevision != TouchLayer::Revision()) isSortingDirty = true;
  if (isSortingDirty) {
    sortedLayerRevision = TouchLayer::Revision();
    std::stable_sort(list.begin(), list.end(),
                     [](const TouchButtonController* a, const TouchButtonController* b) {
                       if (a->TouchSortingLayerID() != b->TouchSortingLayerID())
                         return a->TouchSortingLayerID() > b->TouchSortingLayerID();
                       return a->TouchSortingOrder() > b->TouchSortingOrder();
                     });
    isSortingDirty = false;
  }
  // Index walk: an update may unregister a controller (one destroyed by a
  // button handler); the list is only ever shortened by that.
  for (size_t i = 0; i < list.size(); ++i) {
    TouchButtonController* controller = list[i];
    // A disabled controller is asleep: it must not take fingers it would
    // never follow.
    if (controller->isDestroyed() || !controller->isActiveAndEnabled()) continue;
    controller->UpdateController();
  }
}

void TouchControllerScheduler::Update() { UpdateControllers(); }

}  // namespace RorOdoriz
