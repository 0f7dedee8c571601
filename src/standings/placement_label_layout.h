#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "game_flow/execution_order.h"

namespace Stepdash {

class PlacementLabel;

/// Sets out the rank labels once they have all asked where to be, so that
/// none covers another and none is cut off by the screen's edges or notch:
/// the main player's label first, then the others nearest first. A label
/// that would cover one already placed goes up just above it; if it would
/// still cover one there, it is dropped for this frame (the farther racer's
/// label is the one that gives way). Every label is kept inside the safe
/// area.
class PlacementLabelLayout : public engine::Behaviour {
 public:
  /// After every label has placed itself.
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kPlacementLabelLayout;

  /// Viewport units kept free between two labels.
  float gap = 0.004f;

  /// Lays out `a_rLabels` inside `a_rSafeArea` (viewport units, origin bottom left).
  void Layout(const std::vector<PlacementLabel*>& a_rLabels, const engine::Rect& a_rSafeArea);
  /// The safe area of the screen in viewport units.
  static engine::Rect SafeViewport();

  void LateUpdate() override;

 private:
  std::vector<PlacementLabel*> order_;
  std::vector<engine::Rect> placed_;
};

}  // namespace Stepdash
