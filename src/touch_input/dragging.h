#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace RorOdoriz {

class Button;
class TouchButtonController;

/// A finger dragging something: dragging starts when the controller's touch
/// becomes a swipe and stops when the button goes up (a finger that comes
/// back near its start keeps dragging).
class DraggingHandle : public engine::Behaviour {
 public:
  engine::Event<DraggingHandle*> onStartDragging;
  engine::Event<DraggingHandle*> onStopDragging;
  engine::Ref<Button> button;
  engine::Ref<TouchButtonController> touchButtonController;
  bool dragging = false;

  bool IsDragging() const { return dragging; }
  float DraggingDistance() const;
  engine::Vector3 DraggingMovement() const;
  engine::Vector2 DraggingPosition() const;
  engine::Vector2 DraggingStartPosition() const;

  /// Makes the touch the controller follows a swipe now, so dragging starts.
  void ForceDraggingStart();
  /// Takes that finger by force and starts dragging with it.
  void GiveToTouch(int a_iTouchIndex);

  void Start() override;
  void OnDestroy() override;

 private:
  void OnSwipe(bool a_bSwiping);
  void OnButtonUp();
  void StartDragging();
  engine::Subscription swipe_;
  engine::Subscription up_;
};

/// Moves an object with a dragging finger, keeping the offset at which it
/// was grabbed and its distance from the camera.
class DraggingMover : public engine::Behaviour {
 public:
  engine::Ref<DraggingHandle> draggingHandle;
  engine::Ref<engine::Transform> transformToDrag;
  /// The main camera when none is set at start.
  engine::Ref<engine::Camera> draggingMovementCamera;
  /// Screen pixels from the object to the finger when grabbed.
  engine::Vector2 dragOffset;

  engine::Camera* DraggingMovementCamera() const { return draggingMovementCamera.Get(); }
  bool IsDragging() const;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override { startDragging_.Reset(); }

 private:
  void OnStartDragging();
  engine::Subscription startDragging_;
};

}  // namespace RorOdoriz
