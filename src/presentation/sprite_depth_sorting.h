#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Stepdash {

/// Sorts flat sprites by their depth: the nearer (lower z) draws later. A
/// child sorts relative to the nearest sorting ancestor, so a figure made of
/// several sprites keeps its inner order wherever it stands.
class SpriteDepthSorting : public engine::Behaviour {
 public:
  /// Sorting units per metre of z.
  static constexpr int depthPrecision = 100;

  int sortingDepthOffset = 0;
  /// Add the local z to the parent's depth (else only the parent's depth and the offset).
  bool useLocalZPosition = true;
  engine::Ref<SpriteDepthSorting> spriteDepthSortingParent;

  int SortingDepth() const;
  void ForceSetParent(SpriteDepthSorting* parent);
  /// Looks the parent up again (after a change of hierarchy).
  void NotifyUpdateParent();

  void Awake() override;
  void Update() override;
};

}  // namespace Stepdash
