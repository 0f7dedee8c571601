#pragma once

namespace scenes {

/// The scene `stepdash play` shows until the race scene exists: a lit
/// coloured cube with a blob shadow on a floor, seen by the main camera.
inline constexpr const char* kTestSceneName = "TestScene";

/// What the test scene is made of, for tests that look at its pixels.
struct TestSceneLook {
  static constexpr float cubeRed = 0.9f;
  static constexpr float cubeGreen = 0.22f;
  static constexpr float cubeBlue = 0.16f;
  static constexpr float backgroundRed = 0.12f;
  static constexpr float backgroundGreen = 0.16f;
  static constexpr float backgroundBlue = 0.28f;
};

/// Builds the scene's objects into the active scene.
void BuildTestScene();
/// Registers the builder with the SceneManager under kTestSceneName.
void RegisterTestScene();

}  // namespace scenes
