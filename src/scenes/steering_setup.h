#pragma once

namespace RorOdoriz {
class TouchButtonController;
}

namespace scenes {

/// Makes the race playable by hand, in the scene being built (after the
/// racers, the view and the tap surface): the render resolution and frame
/// rate, the touch library's managers, one touch controller over the whole
/// play area whose button steers the human racer (its template gains a
/// `HumanPlayer`), and the views: a play camera behind and above the main
/// player that turns with its movement, the level-completed and game-over
/// cameras switched by phase, and the shake service, all driven onto the
/// object named "Main Camera".
void AddSteeringToRaceScene();

/// Names of the objects it adds that tools and tests look for.
inline constexpr const char* kSteeringControllerName = "TouchSteering";
inline constexpr const char* kPlayVirtualCameraName = "PlayVirtualCamera";
inline constexpr const char* kLevelCompletedVirtualCameraName = "LevelCompletedVirtualCamera";
inline constexpr const char* kGameOverVirtualCameraName = "GameOverVirtualCamera";
inline constexpr const char* kViewsName = "Views";

}  // namespace scenes
