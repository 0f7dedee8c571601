#pragma once

#include "engine/math/color.h"

namespace scenes {

/// The SDK's sample screen, a scene of its own (`play --scene SdkSample`):
/// a button per facade operation, the SDK's best score, the cohort's
/// variant and background colour, and a turning cube. Not part of the
/// game's flow: a developer's page for trying the SDK by hand.
inline constexpr const char* kSdkSampleSceneName = "SdkSample";

/// How it looks, for the tests that check its pixels.
struct SdkSampleLook {
  static constexpr float referenceWidth = 1080;
  static constexpr float referenceHeight = 1920;
  static constexpr engine::Color button{0.16f, 0.42f, 0.90f, 1};
  static constexpr engine::Color buttonText{1, 1, 1, 1};
  static constexpr engine::Color ink{0.11f, 0.14f, 0.24f, 1};
  static constexpr engine::Color muted{0.45f, 0.48f, 0.56f, 1};
  static constexpr engine::Color field{0.90f, 0.92f, 0.96f, 1};
  static constexpr engine::Color cube{0.95f, 0.45f, 0.2f, 1};
};

/// Builds the scene's objects into the active scene.
void BuildSdkSampleScene();
/// Registers the builder with the SceneManager under kSdkSampleSceneName.
void RegisterSdkSampleScene();

}  // namespace scenes
