#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "game_flow/execution_order.h"

namespace Stepdash {

/// Sits on an object with an engine audio source and sets that source's
/// volume, pitch and mute every frame from its designer base, what its
/// animations drive and what the manager last asked for. The manager finds
/// it by its object name.
class AudioSourceController : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kAudioSourceController;

  struct NotAnimatable {
    float baseVolume = 1;
    float basePitch = 1;
  };
  NotAnimatable notAnimatable;
  /// Driven by animations ("AudioSourceController" / "animatedVolumePercent",
  /// "animatedPitchPercent").
  float animatedVolumePercent = 1;
  float animatedPitchPercent = 1;
  /// Written by `AudioManager.SetAndPlaySound`.
  float volumeScale = 1;
  float pitchScale = 1;

  engine::AudioSource* audioSource() const { return audioSource_; }
  /// Applies the mute and the volume and pitch products to the source now.
  void Apply();

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::AudioSource* audioSource_ = nullptr;
};

/// Registers the controller's animation bindings. Safe to call again.
void RegisterAudioSourceControllerAnimationBindings();

}  // namespace Stepdash
