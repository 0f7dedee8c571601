#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game_flow/execution_order.h"

namespace RorOdoriz {

class Button;
class TouchZoneBase;

/// Turns fingers (and, on desktop, mouse buttons) into the life of its
/// `controlledButton`: which touch belongs to it (start mode, zones, click
/// count, exclusive use), following that touch frame by frame (position,
/// hold, swipe), and how it ends (release, swipe, hold, cancellation).
///
/// Positions are pixels of the rendered screen, x right, y up. With a
/// `TouchControllerScheduler` in the scene the scheduler updates it in
/// priority order; otherwise it updates itself every frame.
class TouchButtonController : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kTouchInput;

  enum class ETouchStartMode : int32_t {
    MustTap = 0,
    DontNeedToTap = 1,
    MustTapButDontNeedToOnEnable = 2,
    MustTapButDontNeedToOnStart = 3,
  };
  enum class ETouchUsageMode : int32_t {
    UseTouchExclusively = 0,
    DontUseTouchExclusively = 1,
    CancelOtherTouchOnRelease = 2,
  };
  enum class ETouchEndMode : int32_t {
    EndOnRelease = 0,
    EndOnSwipe = 1,
    EndOnSwipeOrOnRelease = 2,
    EndOnHold = 3
  };
  enum class ETouchCancelationMode : int32_t {
    CancelWhenReleaseOutOfZone = 0,
    CancelWhenCursorOutOfZone = 1,
    CancelWhenSwiped = 2,
    NeverCancel = 3,
  };
  enum class ETouchTransfertMode : int32_t {
    SelectAnOtherValidTouchOnTouchEnd = 0,
    DontTransfertTouch = 1
  };
  enum class ETouchEndType : int32_t { Release = 0, Swipe = 1, Hold = 2 };
  enum class ETouchInstigator : int32_t { Mouse = 0, Finger = 1 };

  struct SwipeParameters {
    /// Pixels from the start at which a touch counts as a swipe.
    float minDistance = 5;
    bool IsASwipe(engine::Vector2 a_f2Start, engine::Vector2 a_f2Current) const {
      return (a_f2Current - a_f2Start).sqrMagnitude() >= minDistance * minDistance;
    }
  };
  struct HoldParameters {
    float minimumHoldDuration = 0.5f;
    /// Seconds the current touch has been held.
    float holdDuration = 0;
  };
  struct ClickCountRules {
    int numberOfClickNeeded = 1;
    /// Seconds a tap is remembered while waiting for the next.
    float clickRemanenceDuration = 0.1f;
  };
  struct ClickFilter {
    /// Mouse buttons accepted as touches.
    std::vector<int> mouseButtons{0};
  };
  struct TouchInfos {
    ETouchInstigator touchInstigator = ETouchInstigator::Mouse;
    /// The finger id, or the mouse button number.
    int touchIndex = -1;
    engine::Vector2 touchPosition;
    engine::Vector2 startTouchPosition;
  };

  /// The swipe state changed; the argument is the new `swiping`.
  engine::Event<bool> onSwipe;
  /// At the end of every controller update.
  engine::Event<> afterUpdate;
  std::string touchSortingLayerName;
  /// Priority within the layer; higher is updated first.
  int touchSortingOrder = 0;
  engine::Ref<Button> controlledButton;
  ETouchStartMode touchStartMode = ETouchStartMode::MustTap;
  ETouchUsageMode touchUsageMode = ETouchUsageMode::UseTouchExclusively;
  ETouchEndMode touchEndMode = ETouchEndMode::EndOnRelease;
  ETouchCancelationMode touchCancelationMode = ETouchCancelationMode::CancelWhenReleaseOutOfZone;
  ETouchTransfertMode touchTransfertMode = ETouchTransfertMode::SelectAnOtherValidTouchOnTouchEnd;
  SwipeParameters swipe;
  HoldParameters hold;
  ClickCountRules clickCountRules;
  ClickFilter clickFilter;
  /// Where a touch may start; empty (or an empty entry) means the whole screen.
  std::vector<engine::Ref<TouchZoneBase>> touchZones;
  /// Where a touch may not start; empty means nowhere, an empty entry everywhere.
  std::vector<engine::Ref<TouchZoneBase>> touchZonesExcluded;
  /// A touch is being followed.
  bool touched = false;
  TouchInfos currentTouchInfos;
  int numberOfClick = 0;
  float timeSinceLastClick = 0;
  /// The current touch became invalid while held.
  bool touchHasBeenCanceled = false;
  ETouchEndType touchEndType = ETouchEndType::Release;
  /// The controller has seen its button enabled.
  bool buttonEnabled = false;
  /// The finger is registered with the `TouchUsageManager`.
  bool useCurrentTouch = false;
  bool manageByScheduler = false;
  bool swiping = false;
  /// −1 when the layer name is not registered. Cached against the layers'
  /// revision, so adding or removing a layer at run time is seen at once.
  mutable int touchSortingLayerID = 0;
  mutable int touchSortingLayerRevision = -1;

  engine::Vector2 StartTouchPosition() const { return currentTouchInfos.startTouchPosition; }
  engine::Vector2 CurrentTouchPosition() const { return currentTouchInfos.touchPosition; }
  int CurrentTouchIndex() const { return currentTouchInfos.touchIndex; }
  float TouchDistanceFromStart() const {
    return (CurrentTouchPosition() - StartTouchPosition()).magnitude();
  }
  engine::Vector3 TouchMovementFromStart() const {
    const engine::Vector2 d = CurrentTouchPosition() - StartTouchPosition();
    return {d.x, d.y, 0};
  }
  bool IsSwiping() const { return swiping; }
  bool IsTouched() const { return touched; }

  const std::string& TouchSortingLayerName() const { return touchSortingLayerName; }
  void SetTouchSortingLayerName(const std::string& a_rLayerName);
  int TouchSortingLayerID() const;
  void SetTouchSortingLayerID(int a_iLayerID);
  int TouchSortingOrder() const { return touchSortingOrder; }
  void SetTouchSortingOrder(int a_iOrder);

  /// One frame of the controller.
  void UpdateController();
  /// Drops the current touch and cancels the button; the next update runs
  /// the enable step again.
  void CancelTouch();
  /// Takes that finger (or mouse button) by force, cancelling its other users.
  void ForceStartTouch(int a_iTouchIndex, bool a_bForceSwipe);
  void SendSwipeEvent(int a_iTouchIndex);

  /// The zone test for a screen position.
  bool IsInTheTouchZone(engine::Vector2 a_f2Position) const;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnButtonEnable();
  void UpdateTouch();
  void ProcessClickCount();
  bool TryToStartTheTouch();
  bool TryToFindABeginningTouchInTheZone();
  bool TryToFindATouchInTheZone();
  bool TryToGetTheTouchIfInTheZone(ETouchInstigator a_eInstigator, int a_iTouchIndex,
                                   engine::Vector2 a_f2Position);
  bool StartTouchIfEnoughClick();
  void StartTouch();
  void StartUseCurrentTouch();
  void StopUseCurrentTouch();
  bool TryToUpdateCurrentTouchPosition();
  bool IsTouchStillValidOnTouched();
  bool HasTouchEnded();
  void UpdateSwiping();
  void EndTouch();
  bool IsTouchASuccess() const;
  void StopSwiping();
  Button* ControlledButton() const;

  /// The finger given to the usage manager: the one to give back, whatever
  /// the record follows by then.
  int usedTouchIndex_ = -1;
  /// The followed finger was cancelled by the platform this frame.
  bool platformCanceled_ = false;
};

}  // namespace RorOdoriz
