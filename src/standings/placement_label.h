#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game_flow/execution_order.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Stepdash {

class Placement;

/// Keeps a racer's rank label floating above its figure: every frame, after
/// the figure has moved, the point above the body is projected through the
/// main camera and the label is anchored there on its own screen canvas.
/// The label hides while the racer is unranked or behind the camera.
class PlacementLabel : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kPlacementLabel;

  engine::Ref<Placement> placement;
  /// The label's rectangle (its pivot sits on the projected point).
  engine::Ref<engine::ui::RectTransform> label;
  engine::Ref<engine::ui::Text> text;
  /// World units above the body's drawn position.
  float heightAboveBody = 1.2f;

  void LateUpdate() override;

 private:
  void Show(bool visible);
  bool shown_ = true;
};

}  // namespace Stepdash
