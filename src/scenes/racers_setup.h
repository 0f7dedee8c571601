#pragma once

namespace engine {
class GameObject;
}
namespace Stepdash {
class CharacterManager;
class KillYPlane;
class PlayerManager;
}  // namespace Stepdash

namespace scenes {

/// What the racers' setup built, for the parts of the scene wired to it.
struct RacersSceneParts {
  Stepdash::CharacterManager* tuning = nullptr;
  Stepdash::KillYPlane* killYPlane = nullptr;
  /// Its racer templates are left for the race scene to assemble, once the
  /// steering they listen to exists.
  Stepdash::PlayerManager* players = nullptr;
};

/// Adds what the race needs of the racers to the scene being built: the
/// movement tuning, the kill plane component on `killPlane`, the player
/// manager spawning under "Racers", and the two modes (versus active with
/// its level progression, solo inactive).
RacersSceneParts AddRacersToRaceScene(engine::GameObject& killPlane);

}  // namespace scenes
