/*
 * Multiplies three volume factors and three pitch factors and writes the products, with the
 * manager's mute, to an engine audio source. Awake caches the source and registers with the
 * manager if there is one, and OnDestroy unregisters. LateUpdate runs Apply again, so a value set
 * directly on the source lasts only until the next Apply.
 */
#include "presentation/audio_source_controller.h"

#include "engine/animation/animation_bindings.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "presentation/audio_manager.h"

namespace Stepdash {

void AudioSourceController::Awake() {
  RegisterAudioSourceControllerAnimationBindings();
  audioSource_ = gameObject()->GetComponent<engine::AudioSource>();
  if (!audioSource_) {
    engine::Log::Warning("AudioSourceController : Awake : " + gameObject()->name() +
                         " has no audio source");
  }
  // A manager made later adopts the controllers that exist by then.
  if (AudioManager* manager = AudioManager::Instance()) manager->Register(this);
}

void AudioSourceController::Apply() {
  if (!audioSource_) return;
  const AudioManager* manager = AudioManager::Instance();
  // Without a manager the source is unmuted rather than left as it was.
  audioSource_->SetMute(manager && manager->Mute());
  // An animated 0.5, a base of 0.8 and a scale of 0.5 give 0.2; a zero in one factor silences the
  // source.
  audioSource_->SetVolume(animatedVolumePercent * notAnimatable.baseVolume * volumeScale);
  audioSource_->SetPitch(animatedPitchPercent * notAnimatable.basePitch * pitchScale);
}

void AudioSourceController::LateUpdate() { Apply(); }

void AudioSourceController::OnDestroy() {
  if (AudioManager* manager = AudioManager::Instance()) manager->Unregister(this);
}

void RegisterAudioSourceControllerAnimationBindings() {
  static bool done = false;
  // The flag is shared by all controllers, so only the first call registers.
  if (done) return;
  done = true;
  engine::AnimationBindings::Register<AudioSourceController>(
      "AudioSourceController", "animatedVolumePercent",
      [](AudioSourceController& c) { return c.animatedVolumePercent; },
      [](AudioSourceController& c, float v) { c.animatedVolumePercent = v; });
  engine::AnimationBindings::Register<AudioSourceController>(
      "AudioSourceController", "animatedPitchPercent",
      [](AudioSourceController& c) { return c.animatedPitchPercent; },
      [](AudioSourceController& c, float v) { c.animatedPitchPercent = v; });
}

}  // namespace Stepdash
