#include "standings/placement_label_layout.h"

#include <algorithm>

#include "engine/input/screen.h"
#include "standings/placement_label.h"

namespace Stepdash {
namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The label's rect from its bottom centre.
engine::Rect RectAt(const engine::Vector2& bottomCentre, const engine::Vector2& size) {
  return {bottomCentre.x - size.x * 0.5f, bottomCentre.y, size.x, size.y};
}

// Moves the bottom centre so the whole rect lies inside the area (when it fits).
engine::Vector2 Clamp(engine::Vector2 bottomCentre, const engine::Vector2& size,
                      const engine::Rect& area) {
  bottomCentre.x = std::clamp(bottomCentre.x, area.xMin() + size.x * 0.5f,
                              std::max(area.xMin() + size.x * 0.5f, area.xMax() - size.x * 0.5f));
  bottomCentre.y =
      std::clamp(bottomCentre.y, area.yMin(), std::max(area.yMin(), area.yMax() - size.y));
  return bottomCentre;
}

}  // namespace

engine::Rect PlacementLabelLayout::SafeViewport() {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  if (width <= 0 || height <= 0) return {0, 0, 1, 1};
  const engine::Rect safe = engine::Screen::safeArea();
  return {safe.x / width, safe.y / height, safe.width / width, safe.height / height};
}

void PlacementLabelLayout::Layout(const std::vector<PlacementLabel*>& a_rLabels,
                                  const engine::Rect& a_rSafeArea) {
  order_.clear();
  for (PlacementLabel* label : a_rLabels) {
    if (label && label->Wanted()) order_.push_back(label);
  }
  // The main player's label never gives way; among the others the nearer
  // racer keeps its place. Ties keep the order the labels came in.
  std::stable_sort(order_.begin(), order_.end(),
                   [](const PlacementLabel* a, const PlacementLabel* b) {
                     if (a->IsMainPlayerLabel() != b->IsMainPlayerLabel())
                       return a->IsMainPlayerLabel();
                     return a->CameraDistance() < b->CameraDistance();
                   });
  placed_.clear();
  for (PlacementLabel* label : order_) {
    const engine::Vector2 size = label->ViewportSize();
    engine::Vector2 at = Clamp(label->WantedViewport(), size, a_rSafeArea);
    engine::Rect rect = RectAt(at, size);
    auto blocker = std::find_if(placed_.begin(), placed_.end(),
                                [&](const engine::Rect& p) { return Overlap(p, rect); });
    if (blocker != placed_.end()) {
      // One try: just above the label in the way.
      at.y = blocker->yMax() + gap;
      at = Clamp(at, size, a_rSafeArea);
      rect = RectAt(at, size);
      if (std::any_of(placed_.begin(), placed_.end(),
                      [&](const engine::Rect& p) { return Overlap(p, rect); })) {
        label->Hide();
        continue;
      }
    }
    label->Place(at);
    placed_.push_back(rect);
  }
}

void PlacementLabelLayout::LateUpdate() { Layout(PlacementLabel::Live(), SafeViewport()); }

}  // namespace Stepdash
