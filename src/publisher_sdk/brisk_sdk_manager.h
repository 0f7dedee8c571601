#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

namespace BriskInternal {

/// The SDK root, placed in the first scene and kept across loads. When it
/// is created it starts the main-thread dispatcher and creates the managers
/// from their templates: privacy, analytics, ads, A/B test, then rating.
class BriskSDKManager : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "BriskSDKManager";
  /// Before the game's components, so the SDK is there when they wake.
  static constexpr int kExecutionOrder = -2000;

  /// The managers' templates; by default the shipped ones, each an object
  /// carrying its manager.
  engine::Template privacyManager;
  engine::Template analyticsManager;
  engine::Template adsManager;
  engine::Template abTestManager;
  engine::Template ratingManager;

  BriskSDKManager();
  static BriskSDKManager* instance();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace BriskInternal
