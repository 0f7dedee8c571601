#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game_flow/execution_order.h"

namespace engine::ui {
class RectTransform;
}

namespace Stepdash {

class FirstPlaceMarker_MoveToAnchor;

/// Draws the crown on the screen, sitting on its leader's labels: after the
/// labels are laid out, the crown's bottom goes to the top of the leader's
/// name tag (or rank label), moved by the glide's offset as seen from the
/// camera, so it travels from label block to label block. A leader whose
/// labels are hidden gets the crown `liftOverAnchor` canvas units above the
/// projected anchor while within `maxDistance`; further, behind the camera
/// without a leader, or once the race has ended, the crown hides.
class FirstPlaceMarker_OnScreen : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kFirstPlaceMarkerOnScreen;

  engine::Ref<FirstPlaceMarker_MoveToAnchor> marker;
  /// The crown's picture, on a screen canvas; its pivot goes on the point.
  engine::Ref<engine::ui::RectTransform> crown;
  /// Canvas units between the labels' top and the crown.
  float gapOverLabels = 4;
  float liftOverAnchor = 20;
  /// Metres from the camera: further than the labels show, so a leader
  /// far down the stairs is still crowned.
  float maxDistance = 70;

  bool IsShown() const { return shown_; }

  void LateUpdate() override;

 private:
  void Show(bool visible);
  bool shown_ = true;
};

}  // namespace Stepdash
