#pragma once

#include "engine/core/component.h"
#include "engine/core/component_cache.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_kind_bits.h"

namespace engine::ui {

class Canvas;

/// The rectangle of an interface element inside its parent's rectangle.
/// The anchors are fractions of the parent's rectangle; where they meet, the
/// element has the size `sizeDelta`, where they spread it grows with the
/// parent by `sizeDelta`. The pivot (a fraction of the element's own rect)
/// sits at the anchors' reference point plus the anchored position.
///
/// The anchored position is the object's Transform local position (x, y),
/// in canvas units, so code that places interface objects through their
/// transform moves them too; the local scale (x, y) scales the element and
/// its children around the pivot. Rotation is not applied to the interface.
class RectTransform : public Component {
 public:
  static constexpr uint8_t kComponentKindBits = kUiRectTransform;
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  /// Anchors at the parent's corners, no size difference: fills the parent.
  void SetStretch();
  /// Anchors and pivot together at one point of the parent (0..1 each).
  void SetAnchor(Vector2 anchorAndPivot);

  // Results of the last layout (UiSystem lays out before routing events and
  // again before drawing; UiSystem::ForceLayout updates them at once).
  /// Own rect in canvas units, relative to the pivot.
  const Rect& rect() const { return rect_; }
  /// The rect on screen in rendered pixels, y up.
  const Rect& worldRect() const { return worldRect_; }
  /// Rendered pixels per canvas unit of this element (scales included).
  Vector2 pixelScale() const { return pixelScale_; }
  /// Rendered pixels per canvas unit of the parent's space, in which the
  /// anchored position is measured.
  Vector2 parentPixelScale() const { return parentPixelScale_; }
  bool ContainsScreenPoint(Vector2 renderPixel) const { return worldRect_.Contains(renderPixel); }
  /// The nearest canvas on this object or above it (as
  /// `GetComponentInParent<Canvas>()`), null outside any.
  Canvas* canvas() const;

  /// Written by the layout.
  void SetLayoutResult(const Rect& rect, const Rect& worldRect, Vector2 pixelScale,
                       Vector2 parentPixelScale) {
    rect_ = rect;
    worldRect_ = worldRect;
    pixelScale_ = pixelScale;
    parentPixelScale_ = parentPixelScale;
  }

 private:
  Rect rect_;
  Rect worldRect_;
  Vector2 pixelScale_{1, 1};
  Vector2 parentPixelScale_{1, 1};
  // Labels that follow racers ask for it every frame.
  mutable ComponentCache<Canvas> canvas_;
};

}  // namespace engine::ui
