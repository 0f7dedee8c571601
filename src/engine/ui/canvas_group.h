#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/ui_kind_bits.h"

namespace engine::ui {

/// Opacity and interaction for a whole branch of the interface: the alpha
/// multiplies into every element below (nested groups multiply too), a
/// group that is not interactable disables the controls below, and one that
/// does not block raycasts lets pointers through to what lies beneath.
class CanvasGroup : public Behaviour {
 public:
  static constexpr uint8_t kComponentKindBits = kUiCanvasGroup;
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Stops the groups above from acting on this branch.
  bool ignoreParentGroups = false;
};

/// Clips the elements below it to its own rectangle (drawing and pointers):
/// the viewport of a scroll view.
class RectMask2D : public Behaviour {
 public:
  static constexpr uint8_t kComponentKindBits = kUiRectMask;
};

}  // namespace engine::ui
