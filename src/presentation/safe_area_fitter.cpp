/*
 * Turns the safe area's pixel edges into anchor fractions of the screen, rewriting the rectangle
 * only when they differ from its current anchors.
 */
#include "presentation/safe_area_fitter.h"

#include "engine/input/screen.h"
#include "engine/ui/rect_transform.h"

namespace Stepdash {

void SafeAreaFitter::Fit() {
  engine::ui::RectTransform* target = rect.Get();
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  if (!target || width <= 0 || height <= 0) return;
  const engine::Rect safe = engine::Screen::safeArea();
  // With a width of 1000 and a safe area from 50 to 950, the anchors span 0.05 to 0.95.
  const engine::Vector2 low{safe.xMin() / width, safe.yMin() / height};
  const engine::Vector2 high{safe.xMax() / width, safe.yMax() / height};
  if (target->anchorMin == low && target->anchorMax == high) return;
  target->anchorMin = low;
  target->anchorMax = high;
  target->sizeDelta = {0, 0};
  target->SetAnchoredPosition({0, 0});
}

}  // namespace Stepdash
