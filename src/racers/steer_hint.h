#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}

namespace Stepdash {

/// Teaches the one gesture of the game: on the first levels, while the play
/// runs, a hand sweeps left and right over "Hold and drag to steer" until
/// the main player's stick has once been pushed sideways. That is
/// remembered in the store, so a player who knows never sees it again.
class SteerHint : public engine::Behaviour {
 public:
  /// Set to 1 in the store once the player has steered.
  static inline const std::string hasSteered_keySave = "SteerHint_HasSteered";

  /// The hint shows up to this level.
  int lastLevelWithHint = 3;
  /// A sideways stick of at least this much counts as steering.
  float steeringStick = 0.3f;
  /// What is shown and hidden: the hand, its track and the words.
  engine::Ref<engine::GameObject> hint;
  /// Swept left and right around where it is first placed.
  engine::Ref<engine::ui::RectTransform> hand;
  /// Canvas units from one end of the sweep to the other, and seconds for
  /// a sweep there and back.
  float sweepWidth = 300;
  float sweepSeconds = 1.6f;

  /// Whether the player has steered in this or an earlier launch.
  static bool HasSteered();

  void Awake() override;
  void Update() override;

 private:
  void Show(bool visible);
  float handCentreX_ = 0;
  // Steered already, or past the first levels: nothing to teach here.
  bool noHint_ = false;
};

}  // namespace Stepdash
