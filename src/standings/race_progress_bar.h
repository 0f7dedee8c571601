#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace Stepdash {

class Player;

/// The race from start to finish as a bar on the play screen: a track
/// filled up to the main player's progress, the main player's marker on it
/// and the leader's ahead (or on it, when the main player leads), each in
/// its racer's colour. Progress is the step a racer last walked on, with
/// the fraction of it, over the course's last step.
class RaceProgressBar : public engine::Behaviour {
 public:
  /// The track; the fill and the markers are placed along its width.
  engine::Ref<engine::ui::RectTransform> track;
  /// Stretched from the track's left end to the main player's place.
  engine::Ref<engine::ui::RectTransform> fill;
  engine::Ref<engine::ui::RectTransform> playerMarker;
  engine::Ref<engine::ui::Image> playerMarkerColor;
  engine::Ref<engine::ui::RectTransform> leaderMarker;
  engine::Ref<engine::ui::Image> leaderMarkerColor;

  /// How far along the course a racer is, 0 at the start to 1 at the
  /// last step; 0 without a course or a body.
  static float CourseFraction(const Player* a_pPlayer);

  void LateUpdate() override;

 private:
  static void PlaceAt(engine::ui::RectTransform* a_pMarker, float a_fFraction);
};

}  // namespace Stepdash
