#pragma once

namespace engine {
class GameObject;
}
namespace RorOdoriz {
class TouchButtonController;
}
namespace Stepdash {
class CharacterManager;
}

namespace scenes {

/// The parts of the scene being built that the steering is wired to.
struct SteeringSceneParts {
  /// The movement tuning, set for steering by finger.
  Stepdash::CharacterManager* tuning = nullptr;
  /// The camera the views drive.
  engine::GameObject* mainCamera = nullptr;
};

/// Makes the race playable by hand, in the scene being built (after the
/// racers, the view and the tap surface): the render resolution and frame
/// rate, the touch library's managers, one touch controller over the whole
/// play area, the movement tuned for the finger, and the views: a play
/// camera behind and above the main player that turns with its movement,
/// the level-completed and game-over cameras switched by phase, and the
/// shake service, all driven onto the main camera. Returns the controller,
/// whose button the human racer's steering listens to.
RorOdoriz::TouchButtonController* AddSteeringToRaceScene(const SteeringSceneParts& scene);

/// Names of the objects it adds that tools and tests look for.
inline constexpr const char* kSteeringControllerName = "TouchSteering";
inline constexpr const char* kPlayVirtualCameraName = "PlayVirtualCamera";
inline constexpr const char* kLevelCompletedVirtualCameraName = "LevelCompletedVirtualCamera";
inline constexpr const char* kGameOverVirtualCameraName = "GameOverVirtualCamera";
inline constexpr const char* kViewsName = "Views";

}  // namespace scenes
