#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "game_flow/execution_order.h"

namespace engine::ui {
class RectTransform;
}

namespace Stepdash {

class PlacementLabel;
class PlacementUIList;

/// Sets out the labels over the racers' heads once they have all asked
/// where to be, so that none covers another, none covers the play screen's
/// own interface (the standings list, the level pill, the progress bar) and
/// none is cut off by the screen's edges or notch: the main player's first,
/// then the leader's (the crown sits on it), then the others nearest first.
///
/// A racer's name tag rides just above its rank label, the two as one
/// block. A block that would cover something goes up just above what is in
/// the way (or, beside the screen's own interface, to its right or below
/// it); if it would still cover something there, the racer keeps only its
/// rank label, tried the same way; failing that both are dropped for this
/// frame (the farther racer is the one that gives way). Everything stays
/// inside the safe area.
class PlacementLabelLayout : public engine::Behaviour {
 public:
  /// After every label and name tag has placed itself.
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kPlacementLabelLayout;

  /// Viewport units kept free between two labels.
  float gap = 0.004f;
  /// The standings list: its visible rows are kept clear.
  engine::Ref<PlacementUIList> standingsList;
  /// Other parts of the play screen kept clear while they show.
  std::vector<engine::Ref<engine::ui::RectTransform>> keepClearOf;

  /// Lays out `a_rLabels` inside `a_rSafeArea` (viewport units, origin
  /// bottom left), clear of `a_rReserved`.
  void Layout(const std::vector<PlacementLabel*>& a_rLabels, const engine::Rect& a_rSafeArea,
              const std::vector<engine::Rect>& a_rReserved);
  void Layout(const std::vector<PlacementLabel*>& a_rLabels, const engine::Rect& a_rSafeArea) {
    Layout(a_rLabels, a_rSafeArea, {});
  }
  /// The safe area of the screen in viewport units.
  static engine::Rect SafeViewport();
  /// What is kept clear this frame, in viewport units: the shown parts of
  /// `keepClearOf` and the standings rows that can be seen.
  const std::vector<engine::Rect>& ReservedViewport();

  void Awake() override;
  void LateUpdate() override;

 private:
  // One racer's block: the rank label and, above it, the name tag.
  struct Block {
    engine::Vector2 size;
    float labelHeight = 0;
    bool withTag = false;
  };
  bool TryPlace(PlacementLabel& a_rLabel, const Block& a_rBlock, const engine::Rect& a_rSafeArea);
  bool Free(const engine::Rect& a_rRect) const;

  std::vector<PlacementLabel*> order_;
  std::vector<engine::Rect> placed_;
  std::vector<engine::Rect> reserved_;
  std::vector<engine::Rect> reservedScratch_;
};

}  // namespace Stepdash
