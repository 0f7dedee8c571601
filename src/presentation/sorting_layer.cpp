/*
 * Copies the chosen layer name and order to the object's renderer on waking, and does nothing
 * without a renderer.
 */
#include "presentation/sorting_layer.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace Stepdash {

void SortingLayer::Awake() {
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (!renderer) return;
  renderer->SetSortingLayerName(sortingLayerName);
  renderer->SetSortingOrder(orderInLayer);
}

}  // namespace Stepdash
