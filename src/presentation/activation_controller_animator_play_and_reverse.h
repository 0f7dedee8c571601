#pragma once

#include <string>

#include "engine/core/object.h"
#include "presentation/activation_controller_base.h"

namespace engine {
class Animator;
}

namespace Stepdash {

/// Shows by playing one state forward and hides by playing the same state
/// backward from wherever it is, so a hide in the middle of a show turns
/// around smoothly. The direction goes through the float parameter
/// `speedParameterName` (the state's speed parameter). The end of a show is
/// reported when the effective time reaches 1, the end of a hide when it is
/// back to 0, checked every frame after all updates.
class ActivationController_Animator_PlayAndReverse : public ActivationControllerBase {
 public:
  bool controlObjectActivation = true;
  engine::Ref<engine::Animator> animator;
  /// Play the state backward to show and forward to hide.
  bool reverse = false;
  float speed = 1;
  std::string speedParameterName = "speed";
  /// Empty plays the layer's default state.
  std::string stateName;
  /// Normalised time the state is held at when the object is enabled.
  float enableTime = 0;
  bool useEnableTimeOnlyForFirstEnable = false;
  /// The next play starts from an end (0 forward, 1 backward), not from
  /// the current time.
  bool firstPlay = true;
  bool firstEnable = true;

  /// The state's normalised time on layer 0, clamped to 0..1 (0 while the
  /// animator is not initialised or not active).
  float RawNormalizedTime() const;
  /// `RawNormalizedTime`, or 1 minus it when `reverse`: 0 hidden, 1 shown.
  float EffectiveNormalizedTime() const;

  void OnEnable() override;
  void LateUpdate() override;

 protected:
  void OnSetFirstActiveState() override;
  void OnActiveChange() override;
  void OnDeactivationEnd() override;
  bool HideReportsItsEnd() const override { return reversePlaying_; }

 private:
  void ApplyObjectState();
  bool AnimatorReady() const;
  /// Plays in direction `direction` (+1 forward, -1 backward); answers
  /// whether the animator could play.
  bool Play(float direction);

  bool reversePlaying_ = false;
};

}  // namespace Stepdash
