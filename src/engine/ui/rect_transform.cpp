/*
 * Maps the anchored position onto the Transform's local x and y, and offers presets that write the
 * anchor fields directly.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

Vector2 RectTransform::anchoredPosition() const {
  const Vector3& p = transform()->localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  const Vector3& p = transform()->localPosition();
  // Local z is carried over, so moving an element keeps its depth.
  transform()->SetLocalPosition({position.x, position.y, p.z});
}

void RectTransform::SetStretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  SetAnchoredPosition({0, 0});
}

// Position and size stay as they were.
void RectTransform::SetAnchor(Vector2 anchorAndPivot) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
}

Canvas* RectTransform::canvas() const { return canvas_.GetInParent(gameObject()); }

}  // namespace engine::ui
