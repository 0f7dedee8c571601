#pragma once

namespace scenes {

/// The scene `stepdash play` shows until the race scene exists: a lit
/// coloured cube with a blob shadow on a floor, seen by the main camera, a
/// title and a button that changes the cube's colour.
inline constexpr const char* kTestSceneName = "TestScene";

/// What the test scene is made of, for tests that look at its pixels.
struct TestSceneLook {
  static constexpr float cubeRed = 0.9f;
  static constexpr float cubeGreen = 0.22f;
  static constexpr float cubeBlue = 0.16f;
  static constexpr float backgroundRed = 0.12f;
  static constexpr float backgroundGreen = 0.16f;
  static constexpr float backgroundBlue = 0.28f;
  // The interface is laid out for a 1080 x 1920 screen and scaled to fit.
  static constexpr float referenceWidth = 1080;
  static constexpr float referenceHeight = 1920;
  static constexpr float buttonRed = 0.98f;
  static constexpr float buttonGreen = 0.78f;
  static constexpr float buttonBlue = 0.2f;
  /// Button centre above the bottom edge, and its size, in reference units.
  static constexpr float buttonCentreY = 260;
  static constexpr float buttonWidth = 640;
  static constexpr float buttonHeight = 180;
  /// Title: white text, its centre below the top edge, in reference units.
  static constexpr float titleCentreY = 220;
  static constexpr float titleHeight = 200;
};

/// Builds the scene's objects into the active scene.
void BuildTestScene();
/// Registers the builder with the SceneManager under kTestSceneName.
void RegisterTestScene();

}  // namespace scenes
