/*
 * Keeps one row object per list position and works out where rows sit. UpdateList fills,
 * initialises and trims the rows; each row calls GetItemLocalOffset, already while being
 * initialised, so counts, sizes and curves must be set before. The focus is shared: a layout call
 * for one row clamps focusPosition for the others too.
 */
#include "standings/placement_ui_list.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "standings/placement_ui_item.h"

namespace Stepdash {

float PlacementUIList::FocusPositionRadius() const {
  return std::min(focusPositionRadius, static_cast<float>(itemCount - 1) * 0.5f);
}

float PlacementUIList::ComputeOffsetYFromPosition(float positionInList) const {
  return -(positionInList - 1) * (spaceBetweenItem + itemHeight);
}

engine::Vector3 PlacementUIList::GetItemLocalOffset(float itemPositionInList, float& alpha) {
  const float radius = FocusPositionRadius();
  const float pitch = spaceBetweenItem + itemHeight;
  // Twenty rows and a radius of 2 let the focus move from 3 to 18; with three rows the radius
  // shrinks to 1, both limits are 2 and nothing scrolls.
  const float low = radius + 1;
  const float high = static_cast<float>(itemCount) - radius;
  // An empty list has no scroll range: keep the focus where it is.
  if (low <= high) focusPosition = std::clamp(focusPosition, low, high);
  const float focus = focusPosition;

  const float distance = std::abs(itemPositionInList - focus);
  const float outer = radius + focusPositionFalloffRadius;
  float t;
  if (outer > radius) {
    // Both differences are negative inside the band: with radius 2 and falloff 1, a distance of
    // 2.5 gives -0.5 / -1 = 0.5, and rows nearer than 2 clamp to 1.
    t = engine::Mathf::Clamp01((distance - outer) / (radius - outer));
  } else {
    // No fade band: a row is either inside the window or gone.
    t = distance <= radius ? 1.0f : 0.0f;
  }
  alpha = focusAlphaCurve.Evaluate(t);

  const float x =
      -(abscisseOffsetAmplitude * abscisseOffsetCurveByPosition.Evaluate(itemPositionInList));
  // With focus 3, radius 2, pitch 95 and no pin offset, row 1 lands at 0 and row 3 at -190;
  // raising the focus by one lifts both by 95.
  const float y = pitch * (focus - itemPositionInList - radius - focusPinPositionOffset);
  return {x, y, 0};
}

void PlacementUIList::UpdateList() {
  const int count = std::max(0, itemCount);
  for (int i = 0; i < count; ++i) {
    if (static_cast<int>(items.size()) <= i) items.emplace_back();
    engine::Ref<PlacementUIItem>& slot = items[static_cast<size_t>(i)];
    if (!slot.Get()) {
      if (!itemTemplate) {
        engine::Log::Warning(
            "PlacementUIList : UpdateList : no item template, the list stays short");
        items.resize(static_cast<size_t>(i));
        return;
      }
      engine::GameObject* row = engine::Instantiate(itemTemplate, transform());
      PlacementUIItem* item = row ? row->GetComponent<PlacementUIItem>() : nullptr;
      if (!item) {
        engine::Log::Warning(
            "PlacementUIList : UpdateList : the item template has no PlacementUIItem");
        if (row) engine::DestroyImmediate(row);
        items.resize(static_cast<size_t>(i));
        return;
      }
      slot = item;
    }
    PlacementUIItem* item = slot.Get();
    item->gameObject()->SetName("Placement (" + std::to_string(i + 1) + ")");
    // The row reads its list and position while initialising, so both are set first; rows kept
    // from an earlier call are bound again too.
    item->placementUIList = this;
    item->position = static_cast<float>(i + 1);
    item->RuntimeInitialize();
  }
  while (static_cast<int>(items.size()) > count) {
    // A slot whose row is already gone is just dropped.
    if (PlacementUIItem* item = items.back().Get()) engine::Destroy(item->gameObject());
    items.pop_back();
  }
}

void PlacementUIList::ClearList() {
  for (engine::Ref<PlacementUIItem>& slot : items) {
    if (PlacementUIItem* item = slot.Get()) engine::DestroyImmediate(item->gameObject());
  }
  items.clear();
}

}  // namespace Stepdash
