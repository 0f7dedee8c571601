/*
 * Small layout components that copy a colour, set a scale or restore a pose on interface objects.
 * The colour and uniform-scale helpers write in the late update, so they override what ordinary
 * updates set that frame. The screen-ratio helper applies itself on waking and optionally each
 * frame, while the rounded image changes only when `UpdateScale` is called.
 */
#include "presentation/interface_helpers.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace Stepdash {

void CanvasRendererSlave::Awake() {
  if (!slave) slave = GetComponent<engine::ui::Graphic>();
}

void CanvasRendererSlave::LateUpdate() {
  const engine::ui::Graphic* from = master.Get();
  engine::ui::Graphic* to = slave.Get();
  if (from && to) to->color = from->color;
}

void RoundedSquareImage::Awake() {
  if (!rectTransform) rectTransform = GetComponent<engine::ui::RectTransform>();
}

void RoundedSquareImage::UpdateScale() {
  engine::ui::RectTransform* own = rectTransform.Get();
  const engine::ui::RectTransform* parent = parentRectTransform.Get();
  if (!sprite || !own || !parent) return;
  const float a = parent->rect().width, b = parent->rect().height;
  const float w = sprite->width(), h = sprite->height();
  // Each of these sides is a divisor here or in the scales derived from it.
  if (a == 0 || b == 0 || w == 0 || h == 0) return;
  // A 200 by 100 parent with a 50 by 50 sprite and `roundedScale` 1 gives x = 4 * 0.5 = 2 and y =
  // 2 * 1 = 2, so the corners are scaled evenly.
  const float k = roundedScale;
  // The shorter side sets the corners' size; the longer stretches between.
  const float x = a / w * (a >= b ? (b / a) * k : k);
  const float y = b / h * (a >= b ? k : (a / b) * k);
  engine::Transform* t = transform();
  t->SetLocalScale({x, y, t->localScale().z});
  // Dividing by the scale cancels it: in that example the size is 100 by 50, which covers 200 by
  // 100 once scaled.
  own->sizeDelta = {a / x, b / y};
}

float ScaleToMatchInferiorRatio::ScaleFor(int screenWidth, int screenHeight, int referenceWidth,
                                          int referenceHeight) {
  // Sizes that would divide by zero leave the object unscaled.
  if (screenHeight <= 0 || referenceWidth <= 0) return 1;
  const float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  // A 1080 by 2400 screen against 9:16 gives 0.45 * 16 / 9 = 0.8; a 3:4 screen gives 1.33, held at
  // 1.
  return std::min(1.0f,
                  ratio * static_cast<float>(referenceHeight) / static_cast<float>(referenceWidth));
}

void ScaleToMatchInferiorRatio::Awake() { Apply(); }

void ScaleToMatchInferiorRatio::Update() {
  if (updateEachFrame) Apply();
}

void ScaleToMatchInferiorRatio::Apply() {
  const float s =
      ScaleFor(engine::Screen::width(), engine::Screen::height(), referenceWidth, referenceHeight);
  transform()->SetLocalScale({s, s, 1});
}

void UniformScale::LateUpdate() {
  engine::Transform* t = controlledTransform ? controlledTransform.Get() : transform();
  if (t) t->SetLocalScale({scale, scale, scale});
}

void UniformPlanarAndHeightScale::LateUpdate() {
  engine::Transform* t = controlledTransform ? controlledTransform.Get() : transform();
  if (t) t->SetLocalScale({planarScale, heightScale, planarScale});
}

// The pose is captured once, on waking, so later moves do not change what `OnDisable` restores.
void ResetTransformToInitialValuesOnDisable::Awake() {
  const engine::Transform* t = transform();
  position_ = t->localPosition();
  rotation_ = t->localRotation();
  scale_ = t->localScale();
}

void ResetTransformToInitialValuesOnDisable::OnDisable() {
  engine::Transform* t = transform();
  t->SetLocalPosition(position_);
  t->SetLocalRotation(rotation_);
  t->SetLocalScale(scale_);
}

}  // namespace Stepdash
