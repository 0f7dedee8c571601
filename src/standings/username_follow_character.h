#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game_flow/execution_order.h"

namespace engine::ui {
class RectTransform;
}

namespace Stepdash {

class Character;

/// Keeps a racer's name tag over its head: after all updates (the cameras
/// included) the point `offset` above the drawn body is projected through
/// the main camera and the tag's anchors are put there. The tag is drawn on
/// a screen canvas, so it always faces the camera. It hides behind the
/// camera and past `maxDistance`, where a crowd of tags would only clutter.
///
/// Where the racer has a rank label, `PlacementLabelLayout` then sets the
/// tag just above that label, or drops it to keep the labels apart.
class Username_FollowCharacter : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kPlacementLabel;

  engine::Vector3 offset{0, 1.7f, 0};
  engine::Ref<Character> character;
  /// The tag's rectangle; its pivot goes on the projected point.
  engine::Ref<engine::ui::RectTransform> label;
  float maxDistance = 22;

  bool IsShown() const { return shown_; }
  /// Width and height of the tag in viewport units.
  engine::Vector2 ViewportSize() const;
  /// The tag's bottom centre goes to `a_rViewport` and it shows.
  void Place(const engine::Vector2& a_rViewport);
  void Hide() { Show(false); }

  void LateUpdate() override;

 private:
  void Show(bool visible);
  bool shown_ = true;
};

}  // namespace Stepdash
