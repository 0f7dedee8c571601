/*
 * Turns a controller's swipe and a button's release into a dragging state with start and stop
 * events, and moves an object along with it. The handle owns the state and reads finger positions
 * live from the controller. The mover records the grab offset when the start event arrives, then
 * places its object from the current finger position in each LateUpdate while the handle still
 * says it is dragging.
 */
#include "touch_input/dragging.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "touch_input/button.h"
#include "touch_input/touch_button_controller.h"

namespace RorOdoriz {

// This and the three queries below do not look at `dragging`; they pass on the controller's
// values, or zero when there is no controller.
float DraggingHandle::DraggingDistance() const {
  const TouchButtonController* controller = touchButtonController.Get();
  return controller ? controller->TouchDistanceFromStart() : 0;
}
engine::Vector3 DraggingHandle::DraggingMovement() const {
  const TouchButtonController* controller = touchButtonController.Get();
  return controller ? controller->TouchMovementFromStart() : engine::Vector3{};
}
engine::Vector2 DraggingHandle::DraggingPosition() const {
  const TouchButtonController* controller = touchButtonController.Get();
  return controller ? controller->CurrentTouchPosition() : engine::Vector2{};
}
engine::Vector2 DraggingHandle::DraggingStartPosition() const {
  const TouchButtonController* controller = touchButtonController.Get();
  return controller ? controller->StartTouchPosition() : engine::Vector2{};
}

void DraggingHandle::Start() {
  if (TouchButtonController* controller = touchButtonController.Get()) {
    swipe_ = engine::Subscription(controller->onSwipe, [this](bool s) { OnSwipe(s); });
    // A swipe that began before the subscription was made is picked up here, since its event may
    // already have passed.
    if (controller->IsSwiping() && !dragging) StartDragging();
  }
  if (Button* target = button.Get())
    up_ = engine::Subscription(target->onUp, [this] { OnButtonUp(); });
}

void DraggingHandle::OnDestroy() {
  swipe_.Reset();
  up_.Reset();
}

void DraggingHandle::StartDragging() {
  // The flag changes before the event is raised, so a listener that asks IsDragging gets the new
  // state. OnButtonUp keeps the same order.
  dragging = true;
  onStartDragging.Raise(this);
}

void DraggingHandle::OnSwipe(bool a_bSwiping) {
  // The end of a swipe (false) is ignored on purpose of the state's rule: only the button going up
  // ends dragging.
  if (a_bSwiping && !dragging) StartDragging();
}

void DraggingHandle::OnButtonUp() {
  // A tap that never became a swipe ends here, so a stop event is raised only after a start.
  if (!dragging) return;
  dragging = false;
  onStopDragging.Raise(this);
}

void DraggingHandle::ForceDraggingStart() {
  TouchButtonController* controller = touchButtonController.Get();
  if (dragging || !controller) return;
  const float distance = controller->swipe.minDistance;
  // With no minimum distance, this one controller update can take even a still finger for a swipe;
  // dragging then starts through onSwipe. The old distance is put back afterwards so that later
  // touches need the full movement again.
  controller->swipe.minDistance = 0;
  controller->UpdateController();
  controller->swipe.minDistance = distance;
}

void DraggingHandle::GiveToTouch(int a_iTouchIndex) {
  if (TouchButtonController* controller = touchButtonController.Get())
    controller->ForceStartTouch(a_iTouchIndex, true);
}

bool DraggingMover::IsDragging() const {
  const DraggingHandle* handle = draggingHandle.Get();
  return handle && handle->IsDragging();
}

void DraggingMover::Start() {
  if (!draggingMovementCamera) {
    if (engine::Camera* main = engine::Camera::main())
      draggingMovementCamera = engine::Ref<engine::Camera>(main);
  }
  DraggingHandle* handle = draggingHandle.Get();
  if (!handle) return;
  startDragging_ =
      engine::Subscription(handle->onStartDragging, [this](DraggingHandle*) { OnStartDragging(); });
  // The handle may have started dragging before this subscription; without this call the offset
  // would not be measured for that drag.
  if (handle->IsDragging()) OnStartDragging();
}

void DraggingMover::OnStartDragging() {
  const DraggingHandle* handle = draggingHandle.Get();
  const engine::Camera* camera = draggingMovementCamera.Get();
  const engine::Transform* target = transformToDrag.Get();
  if (!handle || !camera || !target) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(target->position());
  // With the finger at (210, 120) and the object at (200, 100) on screen, the offset is (10, 20).
  // When the finger reaches (260, 150), LateUpdate aims at (250, 130), so the object does not jump
  // under the finger.
  dragOffset = handle->DraggingStartPosition() - engine::Vector2{screen.x, screen.y};
}

void DraggingMover::LateUpdate() {
  if (!IsDragging()) return;
  const engine::Camera* camera = draggingMovementCamera.Get();
  engine::Transform* target = transformToDrag.Get();
  if (!camera || !target) return;
  // Screen points need a depth to become world points; using the object's present one keeps the
  // drag from moving it nearer or further.
  const float depth = camera->WorldToScreenPoint(target->position()).z;
  const engine::Vector2 point = draggingHandle->DraggingPosition() - dragOffset;
  target->SetPosition(camera->ScreenToWorldPoint({point.x, point.y, depth}));
}

}  // namespace RorOdoriz
