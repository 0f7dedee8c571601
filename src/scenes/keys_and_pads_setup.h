#pragma once

namespace scenes {

/// Makes the race playable with a keyboard and a game controller, in the
/// scene being built: an input manager with one scheme of logical inputs,
/// "SteerX" and "SteerY" (arrow keys or WASD eased like a stick, the left
/// stick, the d-pad), "Tap" (Space, Return, the south button) and "Back"
/// (Escape, the Back button); the steering that turns them into the
/// finger's stick and taps; and the back key that sends the game to the
/// background.
void AddKeysAndPadsToRaceScene();

/// Names of the objects it adds that tools and tests look for.
inline constexpr const char* kInputManagerName = "InputManager";
inline constexpr const char* kKeysAndPadsSchemeName = "KeysAndPads";
inline constexpr const char* kKeyAndPadSteeringName = "KeyAndPadSteering";

}  // namespace scenes
