#pragma once

namespace scenes {

/// The name the race scene is registered and loaded under.
inline constexpr const char* kRaceSceneName = "Race";

/// Registers the race scene's builder with the scene manager (again after
/// `SceneManager::UnregisterAll`; a second call replaces the first).
void RegisterRaceScene();

/// Builds the race scene into the active scene: the phase machine and the
/// level, the generated staircase with its steps, jump links, kill plane and
/// level end, the tap surface and the camera. The registered builder; the
/// scene manager runs it inside a scene build, so every component wakes in
/// execution order once the whole scene exists.
void BuildRaceScene();

}  // namespace scenes
