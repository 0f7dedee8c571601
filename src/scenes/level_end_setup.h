#pragma once

#include "engine/core/scene.h"
#include "engine/math/color.h"

namespace engine {
class GameObject;
}

namespace scenes {

/// What the finish is made of, for tests.
struct LevelEndLook {
  /// The basin, sized for our one-unit steps: a few steps wide, so a racer
  /// that falls off a course winding back over the finish does not land in
  /// it by chance.
  static constexpr float poolWidth = 6;
  static constexpr float poolDepth = 8;
  static constexpr float poolHeight = 2;
  /// How far in front of the last step's foot the basin's centre lies: the
  /// back wall's outer face stands at the foot.
  static constexpr float poolOffset = poolDepth / 2 + 1;
  /// The balls' cells: one layer on the floor.
  static constexpr float ballSize = 0.75f;
  static constexpr engine::Color wall{0.56f, 0.42f, 0.92f, 1};
  static constexpr engine::Color floor{0.95f, 0.93f, 0.98f, 1};
  /// The finish sign over the basin's far wall: dark, so it reads against
  /// every theme's sky.
  static constexpr engine::Color sign{0.16f, 0.17f, 0.36f, 1};
  static constexpr float signHeight = 3.2f;
  static constexpr float signCharacterSize = 1.8f;
};

/// A ball of the basin: a unit sphere (scaled to its cell by the scatter
/// box) on a static collider, tagged "LevelEndPoolBall", in one of five
/// bright colours taken in turn.
engine::Template LevelEndPoolBallTemplate();

/// Turns `levelEnd`, an object of the scene being built, into the finish:
/// the `LevelEnd` itself, the walled basin laid out by `LevelEndPool` with
/// the trigger that completes the level, its balls laid out by `ScatterBox`,
/// and the confetti switched on by `LevelEndConfettiActivator` when the
/// level is completed.
void AddLevelEndToRaceScene(engine::GameObject& levelEnd);

}  // namespace scenes
