/*
 * Turns depth into the renderer's sorting order at every update. Awake looks the parent link up
 * once and keeps it, so a later change of hierarchy needs NotifyUpdateParent. SortingDepth climbs
 * these links recursively, and only the root at the top uses its world z.
 */
#include "presentation/sprite_depth_sorting.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace Stepdash {
namespace {

int DepthOf(float z) {
  // The minus sign puts lower z in front: z = 1.5 gives -150, z = -0.25 gives 25.
  return static_cast<int>(std::lround(z * -static_cast<float>(SpriteDepthSorting::depthPrecision)));
}

}  // namespace

void SpriteDepthSorting::Awake() { NotifyUpdateParent(); }

void SpriteDepthSorting::NotifyUpdateParent() {
  // Starting at the parent keeps the search from finding this component itself.
  engine::Transform* parent = transform()->parent();
  spriteDepthSortingParent =
      parent ? parent->gameObject()->GetComponentInParent<SpriteDepthSorting>() : nullptr;
}

void SpriteDepthSorting::ForceSetParent(SpriteDepthSorting* parent) {
  spriteDepthSortingParent = parent;
}

int SpriteDepthSorting::SortingDepth() const {
  const SpriteDepthSorting* parent = spriteDepthSortingParent.Get();
  int depth = 0;
  // A component set as its own parent would recurse without end, so it counts as a root.
  if (!parent || parent == this) {
    depth = DepthOf(transform()->position().z);
  } else {
    depth = parent->SortingDepth();
    if (useLocalZPosition) depth += DepthOf(transform()->localPosition().z);
  }
  return depth + sortingDepthOffset;
}

void SpriteDepthSorting::Update() {
  if (engine::Renderer* renderer = GetComponent<engine::Renderer>())
    renderer->SetSortingOrder(SortingDepth());
}

}  // namespace Stepdash
