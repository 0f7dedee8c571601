#pragma once

namespace engine {
struct Template;
}
namespace Stepdash {
class Stairs;
class StairsJumpLinksGenerator;
}  // namespace Stepdash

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

/// The generated staircase as the race wires it: the generator manager, the
/// stairs with their jump links, spawner and generators, and the steps'
/// parent, spawning copies of `stepTemplate`. The jump-link generator still
/// needs the movement tuning it computes the links for.
Stepdash::Stairs* BuildStaircase(const engine::Template& stepTemplate);

}  // namespace scenes
