#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class RectTransform;

/// A scroll view: its `content` moves inside the `viewport` (put a
/// RectMask2D on the viewport to clip) when a finger drags anywhere over it,
/// buttons in the content included (the drag takes the finger from them).
/// After the finger lifts the content glides on and springs back inside.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Seconds-ish stiffness of the spring back (smaller is snappier).
  float elasticity = 0.1f;
  bool inertia = true;
  /// Fraction of the glide speed left after one second.
  float decelerationRate = 0.135f;
  /// Empty: the scroll view's own rect.
  Ref<RectTransform> viewport;
  /// Raised with the normalised position whenever the content moves.
  Event<Vector2> onValueChanged;

  /// Canvas units per second of the parent of the content.
  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = Vector2::zero(); }
  /// 0 shows the bottom of the content, 1 its top.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  /// 0 shows the left of the content, 1 its right.
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  bool dragging() const { return dragging_; }

  void LateUpdate() override;
  void OnDisable() override;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 private:
  RectTransform* ViewRect() const;
  /// How far (in rendered pixels) the content must move to sit inside the
  /// view along each scrolled axis, after moving it by `delta` pixels.
  Vector2 Offset(Vector2 deltaPixels) const;
  void MoveContentPixels(Vector2 deltaPixels);

  Vector2 velocity_;
  Vector2 dragStartPointer_;
  Vector2 dragStartContent_;
  Vector2 previousContentPosition_;
  bool dragging_ = false;
  int dragPointer_ = 0;
};

}  // namespace engine::ui
