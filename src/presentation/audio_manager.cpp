/*
 * Plays sounds given as an asset, a name or a property: the request is narrowed to a `Sound`, then
 * to a command, and ends either as a one-shot on a source or as a clip set on the source and
 * started. Two name tables serve this, one for sounds, filled in `Awake`, and one for source
 * controllers, filled through `Register`. Only the singleton holder fills the sound table and
 * restores the saved mute. While muted, one-shots are dropped, but set-and-play still starts its
 * source and leaves the mute to the controller.
 */
#include "presentation/audio_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/key_value_store.h"

namespace Stepdash {

using engine::Log;

void AudioManager::Awake() {
  SingletonTemplate::Awake();
  if (!IsSingletonHolder()) return;
  for (const SoundAssetPtr& asset : soundAssetsCallableByName) {
    if (!asset) continue;
    // The table keeps pointers into the assets, not copies, so the assets must live as long as the
    // table is used. `emplace` leaves an existing entry alone, which is how the first of two equal
    // names wins.
    if (!soundByName_.emplace(asset->name, &asset->GetSound()).second) {
      Log::Error("AudioManager : Awake : two sounds are named " + asset->name +
                 ", the first is kept");
    }
  }
  // Controllers created before the manager could not register: adopt them.
  std::vector<AudioSourceController*> existing;
  engine::FindObjectsOfType(existing);
  for (AudioSourceController* controller : existing) {
    if (controller->isAwake()) Register(controller);
  }
  // Comes after the adoption so that `SetMute` also reaches the controllers just registered.
  const bool mute = LastLaunchMute();
  SetMute(mute);
}

void AudioManager::OnDestroy() {
  // Read before the base class tears down, since the answer may differ afterwards.
  const bool holder = IsSingletonHolder();
  SingletonTemplate::OnDestroy();
  if (!holder) return;
  audioSourceByNames_.clear();
  soundByName_.clear();
}

void AudioManager::SetMute(bool mute) {
  mute_ = mute;
  SetLastLaunchMute(mute);
  // One-shots already sounding fall silent now, not at the next late update.
  for (auto& [name, controller] : audioSourceByNames_) {
    if (AudioSourceController* c = controller.Get()) c->Apply();
  }
}

bool AudioManager::LastLaunchMute() {
  // With nothing saved, the default 0 reads as not muted.
  return engine::KeyValueStore::GetInt(lastLaunchMuteSaveKey, 0) != 0;
}

void AudioManager::SetLastLaunchMute(bool mute) {
  engine::KeyValueStore::SetInt(lastLaunchMuteSaveKey, mute ? 1 : 0);
}

void AudioManager::PlaySound(const SoundAssetPtr& asset, float volume) {
  if (!asset) {
    Log::Warning("SoundAsset null");
    return;
  }
  PlaySound(asset->GetSound(), volume);
}

void AudioManager::PlaySound(const std::string& name, float volume) {
  Sound* sound = FindSound(name);
  if (!sound) {
    Log::Warning("Sound not found : " + name);
    return;
  }
  PlaySound(*sound, volume);
}

void AudioManager::PlaySound(const SoundProperty& property, float volume) {
  if (property.type == SoundProperty::EPropertyType::ByName) {
    PlaySound(property.soundName, volume);
  } else {
    PlaySound(property.soundAsset, volume);
  }
}

void AudioManager::PlaySound(Sound& sound, float volume) {
  PlaySound(sound.NextPlaySoundCommand(), volume);
}

void AudioManager::PlaySound(const PlaySoundCommand& command, float volume) {
  // The volumes multiply: a command at 0.8 on a layer at 0.5, played with `volume` 0.5, gives 0.8
  // * 0.5 * 0.5 = 0.2. Without a layer it would be 0.4.
  float effective = command.volume;
  if (command.soundlayer) effective *= command.soundlayer->EffectiveVolume();
  AudioSourceController* controller = nullptr;
  if (!command.audioSourceName.empty()) {
    // An unknown name leaves the controller null, and both paths below then fall back to the main
    // active one.
    controller = FindController(command.audioSourceName);
    if (!controller)
      Log::Warning("Audio source controller : " + command.audioSourceName + " not found.");
  }
  // Only set-and-play uses the command's loop and pitch; a one-shot carries just the clip and the
  // volume.
  if (command.setAndPlay) {
    SetAndPlaySound(controller, command.audioClip, effective * volume, command.loop, command.pitch);
  } else {
    PlaySound(command.audioClip, controller, effective * volume);
  }
}

void AudioManager::SetAndPlaySound(AudioSourceController* controller,
                                   const engine::AudioClipPtr& clip, float volumeScale, bool loop,
                                   float pitch) {
  // No mute test here, unlike the one-shots: a loop requested while muted is started, and a later
  // `SetMute(false)` calls `Apply` on the registered controllers.
  if (!controller) controller = MainActiveAudioSourceController();
  if (!controller || !controller->audioSource()) return;
  engine::AudioSource* source = controller->audioSource();
  source->clip = clip;
  source->loop = loop;
  controller->volumeScale = volumeScale;
  controller->pitchScale = pitch;
  // The controller applies the mute itself; the volume and pitch are set now
  // so the first samples already have them.
  controller->Apply();
  source->Play();
}

void AudioManager::PlaySound(const engine::AudioClipPtr& clip, AudioSourceController* controller,
                             float volumeScale) {
  if (mute_) return;
  if (!controller) controller = MainActiveAudioSourceController();
  if (!controller || !controller->audioSource()) return;
  engine::AudioSource* source = controller->audioSource();
  // A controller whose source is switched off drops the sound; the fallback above covers only a
  // missing controller.
  if (source->isActiveAndEnabled()) source->PlayOneShot(clip, volumeScale);
}

void AudioManager::PlaySound(const engine::AudioClipPtr& clip, float volumeScale) {
  // The cast picks the controller overload; a bare `nullptr` would fit the `AudioSource*` one
  // equally well and be ambiguous.
  PlaySound(clip, static_cast<AudioSourceController*>(nullptr), volumeScale);
}

void AudioManager::PlaySound(const engine::AudioClipPtr& clip, engine::AudioSource* audioSource) {
  PlaySound(clip, audioSource, 1.0f);
}

void AudioManager::PlaySound(const engine::AudioClipPtr& clip, engine::AudioSource* audioSource,
                             float volumeScale) {
  if (mute_ || !audioSource || !audioSource->isActiveAndEnabled()) return;
  audioSource->PlayOneShot(clip, volumeScale);
}

void AudioManager::Register(AudioSourceController* controller) {
  if (!controller) return;
  const std::string& name = controller->gameObject()->name();
  auto [it, added] =
      audioSourceByNames_.emplace(name, engine::Ref<AudioSourceController>(controller));
  if (added) return;
  if (it->second.Get() == controller) return;
  if (!it->second) {
    // The earlier one is gone; its name is free again.
    it->second = engine::Ref<AudioSourceController>(controller);
    return;
  }
  Log::Error("AudioManager : Register : two audio source controllers are named " + name +
             ", the first is kept");
}

void AudioManager::Unregister(AudioSourceController* controller) {
  if (!controller) return;
  // The lookup uses the object's present name, so the name must not have changed since `Register`.
  // The identity test keeps a rejected namesake from removing the first controller's entry.
  auto it = audioSourceByNames_.find(controller->gameObject()->name());
  if (it != audioSourceByNames_.end() && it->second.Get() == controller)
    audioSourceByNames_.erase(it);
}

AudioSourceController* AudioManager::FindController(const std::string& name) const {
  auto it = audioSourceByNames_.find(name);
  return it == audioSourceByNames_.end() ? nullptr : it->second.Get();
}

AudioSourceController* AudioManager::MainActiveAudioSourceController() const {
  // List order is the priority: the first controller that is active and enabled wins.
  for (const auto& ref : defaultSoundAudioSources) {
    AudioSourceController* controller = ref.Get();
    if (controller && controller->isActiveAndEnabled()) return controller;
  }
  Log::Warning("No Audio Source Controller Available!");
  return nullptr;
}

Sound* AudioManager::FindSound(const std::string& name) const {
  auto it = soundByName_.find(name);
  return it == soundByName_.end() ? nullptr : it->second;
}

}  // namespace Stepdash
