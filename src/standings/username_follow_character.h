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
  /// Whether the tag asks to be shown this frame, and where (viewport).
  bool Wanted() const { return wanted_; }
  engine::Vector2 WantedViewport() const { return wantedViewport_; }
  /// From now on only `Place` and `Hide` show or hide the tag.
  void MarkPlacedByLayout() { placedByLayout_ = true; }
  /// Width and height of the tag in viewport units.
  engine::Vector2 ViewportSize() const;
  /// The tag's bottom centre goes to `a_rViewport` and it shows.
  void Place(const engine::Vector2& a_rViewport);
  void Hide() { Show(false); }

  void LateUpdate() override;

 private:
  void Show(bool visible);
  void Ask(bool visible);
  engine::Vector2 wantedViewport_;
  bool shown_ = true;
  bool wanted_ = false;
  bool placedByLayout_ = false;
};

}  // namespace Stepdash
