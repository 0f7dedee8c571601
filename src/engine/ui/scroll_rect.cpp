/*
 * Moves the content by drag, glide and spring, working in rendered pixels and converting to canvas
 * units only when a position or velocity is stored. The drag handlers place the content while a
 * finger holds it; LateUpdate measures its speed meanwhile and, once the finger is gone, uses that
 * speed to glide or spring back. Offset supplies the correction that brings the content back to
 * the view's edges, and both paths move through MoveContentPixels, which also shifts the cached
 * world rect so that later calculations in the same frame see the new place.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// The content may be pulled past its edge, ever more stiffly.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  const float sign = overStretching < 0 ? -1.0f : 1.0f;
  // The result grows with the pull but stays below viewSize: 100 pixels past the edge of a 200
  // pixel view gives 1 - 1/1.275, or about 43 pixels.
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// Critically damped approach, as for the standings rows.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for x from zero up, which keeps long frames
  // stable.
  const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * k;
  float out = target + (change + temp) * k;
  // True when the step passed the target from either side; landing on it with no velocity prevents
  // oscillation.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

Vector2 ScrollRect::Offset(Vector2 deltaPixels) const {
  Vector2 offset;
  RectTransform* c = content.Get();
  RectTransform* v = ViewRect();
  if (!c || !v || movementType == MovementType::Unrestricted) return offset;
  const Rect content = c->worldRect();
  const Rect view = v->worldRect();
  auto axis = [](float cMin, float cMax, float vMin, float vMax) {
    // Content smaller than the view keeps its top (or left) edge at the view's.
    if (cMax - cMin <= vMax - vMin) return 0.0f;
    // A gap has opened at the low edge: content from 30 to 530 over a view from 0 to 200 gives
    // -30.
    if (cMin > vMin) return vMin - cMin;
    if (cMax < vMax) return vMax - cMax;
    return 0.0f;
  };
  if (horizontal) {
    const float cMin = content.xMin() + deltaPixels.x, cMax = content.xMax() + deltaPixels.x;
    // Content that fits is pinned to the left edge here, and to the top edge in the vertical case,
    // since y points up.
    offset.x = content.width <= view.width ? view.xMin() - cMin
                                           : axis(cMin, cMax, view.xMin(), view.xMax());
  }
  if (vertical) {
    const float cMin = content.yMin() + deltaPixels.y, cMax = content.yMax() + deltaPixels.y;
    offset.y = content.height <= view.height ? view.yMax() - cMax
                                             : axis(cMin, cMax, view.yMin(), view.yMax());
  }
  return offset;
}

void ScrollRect::MoveContentPixels(Vector2 deltaPixels) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) deltaPixels.x = 0;
  if (!vertical) deltaPixels.y = 0;
  if (deltaPixels == Vector2::zero()) return;
  const Vector2 k = c->parentPixelScale();
  // The anchored position is measured in the parent's space, so the parent's scale applies: 30
  // pixels at 2 pixels per unit is 15 units. The zero test avoids a division by zero.
  const Vector2 units(k.x != 0 ? deltaPixels.x / k.x : 0, k.y != 0 ? deltaPixels.y / k.y : 0);
  c->SetAnchoredPosition(c->anchoredPosition() + units);
  // Keep the computed rect in step until the next layout.
  Rect world = c->worldRect();
  world.x += deltaPixels.x;
  world.y += deltaPixels.y;
  c->SetLayoutResult(c->rect(), world, c->pixelScale(), k);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
  // A press alone stops the glide, even if no drag follows.
  velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  RectTransform* c = content.Get();
  // The first pointer owns the drag; a second one is refused until dragging_ clears.
  if (!isActiveAndEnabled() || dragging_ || !c) return;
  dragging_ = true;
  dragPointer_ = eventData.pointerId;
  // From where the finger went down, so the content follows it exactly.
  dragStartPointer_ = eventData.pressPosition;
  dragStartContent_ = c->worldRect().min();
  velocity_ = Vector2::zero();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* c = content.Get();
  if (!dragging_ || eventData.pointerId != dragPointer_ || !c) return;
  // Where the finger would put the content, then kept inside (Clamped) or
  // let out with growing resistance (Elastic).
  const Vector2 wanted = dragStartContent_ + (eventData.position - dragStartPointer_);
  // Measured from where the content is now, so each event heads for an absolute position and
  // errors do not add up over the drag.
  Vector2 delta = wanted - c->worldRect().min();
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  const Vector2 offset = Offset(delta);
  if (movementType == MovementType::Clamped) {
    delta += offset;
  } else if (movementType == MovementType::Elastic) {
    RectTransform* v = ViewRect();
    const Vector2 viewSize = v ? v->worldRect().size() : Vector2::zero();
    for (int axis = 0; axis < 2; ++axis) {
      // Takes back the whole overshoot, then returns the softened part: with 100 pixels too far in
      // a 200 pixel view, the content ends about 43 past the edge.
      if (offset[axis] != 0)
        delta[axis] += offset[axis] - RubberDelta(offset[axis], viewSize[axis]);
    }
  }
  MoveContentPixels(delta);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.pointerId != dragPointer_) return;
  // The velocity is left alone, because LateUpdate starts the glide from it.
  dragging_ = false;
}

void ScrollRect::OnDisable() {
  // Without this, the drag would still count as held when the component is enabled again.
  dragging_ = false;
  velocity_ = Vector2::zero();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  // A paused or zero-length frame must stop here, as the drag branch divides by dt.
  if (dt <= 0) return;
  const Vector2 k = c->parentPixelScale();
  const Vector2 before = c->anchoredPosition();
  if (!dragging_) {
    const Vector2 offset = Offset(Vector2::zero());
    Vector2 deltaPixels;
    for (int axis = 0; axis < 2; ++axis) {
      const bool enabled = axis == 0 ? horizontal : vertical;
      if (!enabled) continue;
      const float scale = k[axis] != 0 ? k[axis] : 1;
      float v = velocity_[axis] * scale;  // pixels per second
      // The spring takes precedence over the glide: once past an edge, the remaining speed feeds
      // SmoothDamp, which pulls the content back.
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        const float position = 0;
        const float next = SmoothDamp(position, offset[axis], v, elasticity, dt);
        deltaPixels[axis] = next - position;
      } else if (inertia) {
        // Raising to dt makes the slowdown independent of frame rate: at 0.135 and dt 1/60 the
        // factor is about 0.967, so 600 pixels per second becomes about 580.
        v *= std::pow(decelerationRate, dt);
        // Exponential decay never reaches zero, so speeds under one pixel per second are cut off.
        if (std::abs(v) < 1) v = 0;
        deltaPixels[axis] = v * dt;
      } else {
        v = 0;
      }
      velocity_[axis] = v / scale;
    }
    if (movementType == MovementType::Clamped) deltaPixels += Offset(deltaPixels);
    MoveContentPixels(deltaPixels);
  } else if (inertia) {
    // While dragging, the glide speed follows the finger's recent speed.
    const Vector2 moved = c->anchoredPosition() - previousContentPosition_;
    const Vector2 newVelocity = moved / dt;
    // Blending smooths out uneven finger movement: with dt at 0.02 the new sample weighs 0.2.
    velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
  }
  previousContentPosition_ = c->anchoredPosition();
  if (c->anchoredPosition() != before || dragging_) {
    onValueChanged.Raise({horizontalNormalizedPosition(), verticalNormalizedPosition()});
  }
}

float ScrollRect::verticalNormalizedPosition() const {
  RectTransform* c = content.Get();
  RectTransform* v = ViewRect();
  if (!c || !v) return 0;
  const float overflow = c->worldRect().height - v->worldRect().height;
  // Content that fits has no range to divide by, so the answer is only one end or the other.
  if (overflow <= 0) return c->worldRect().yMin() > v->worldRect().yMin() ? 1.0f : 0.0f;
  // Not clamped: with an overflow of 300, content pulled 30 pixels above the view's bottom edge
  // reads -0.1.
  return (v->worldRect().yMin() - c->worldRect().yMin()) / overflow;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  RectTransform* c = content.Get();
  RectTransform* v = ViewRect();
  if (!c || !v) return;
  const float overflow = c->worldRect().height - v->worldRect().height;
  if (overflow <= 0) return;
  // With a view from 0 to 200 and content 500 high, value 1 puts the content's bottom at -300 and
  // its top at 200, level with the view's.
  const float wantedMin = v->worldRect().yMin() - std::clamp(value, 0.0f, 1.0f) * overflow;
  const bool wasVertical = vertical;
  // MoveContentPixels drops movement on a disabled axis, so the axis is switched on for this one
  // call and then restored.
  vertical = true;
  MoveContentPixels({0, wantedMin - c->worldRect().yMin()});
  vertical = wasVertical;
  velocity_.y = 0;
}

float ScrollRect::horizontalNormalizedPosition() const {
  RectTransform* c = content.Get();
  RectTransform* v = ViewRect();
  if (!c || !v) return 0;
  const float overflow = c->worldRect().width - v->worldRect().width;
  if (overflow <= 0) return c->worldRect().xMin() < v->worldRect().xMin() ? 1.0f : 0.0f;
  return (v->worldRect().xMin() - c->worldRect().xMin()) / overflow;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  RectTransform* c = content.Get();
  RectTransform* v = ViewRect();
  if (!c || !v) return;
  const float overflow = c->worldRect().width - v->worldRect().width;
  if (overflow <= 0) return;
  const float wantedMin = v->worldRect().xMin() - std::clamp(value, 0.0f, 1.0f) * overflow;
  const bool wasHorizontal = horizontal;
  horizontal = true;
  MoveContentPixels({wantedMin - c->worldRect().xMin(), 0});
  horizontal = wasHorizontal;
  // Ends any glide on this axis, which would otherwise carry the content away from the position
  // just set.
  velocity_.x = 0;
}

}  // namespace engine::ui
