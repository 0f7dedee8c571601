#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game_flow/execution_order.h"
#include "game_flow/singleton_template.h"
#include "presentation/audio_source_controller.h"
#include "presentation/sound_property.h"

namespace Stepdash {

/// The one way every sound of the game is played: by asset, by name, by
/// property, by sound or by command; to a named audio source controller or
/// as a one-shot on the main one. It applies the volume layers and the
/// player's mute, which it keeps across launches.
class AudioManager : public GameFramework::Template::SingletonTemplate<AudioManager> {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kAudioManager;
  static inline const std::string lastLaunchMuteSaveKey = "Mute";

  /// The first of these that is active and enabled plays the one-shots.
  std::vector<engine::Ref<AudioSourceController>> defaultSoundAudioSources;
  /// Callable by their names once the manager is created.
  std::vector<SoundAssetPtr> soundAssetsCallableByName;

  static AudioManager* GetInstance() { return Instance(); }

  bool Mute() const { return mute_; }
  /// Also writes the launch mute, and silences what already sounds at once.
  void SetMute(bool mute);
  static bool LastLaunchMute();
  static void SetLastLaunchMute(bool mute);

  void PlaySound(const SoundAssetPtr& asset, float volume = 1);
  void PlaySound(const std::string& name, float volume = 1);
  void PlaySound(const SoundProperty& property, float volume = 1);
  void PlaySound(Sound& sound, float volume = 1);
  void PlaySound(const PlaySoundCommand& command, float volume = 1);

  void SetAndPlaySound(AudioSourceController* controller, const engine::AudioClipPtr& clip,
                       float volumeScale, bool loop, float pitch);
  void PlaySound(const engine::AudioClipPtr& clip, AudioSourceController* controller,
                 float volumeScale);
  void PlaySound(const engine::AudioClipPtr& clip, float volumeScale);
  void PlaySound(const engine::AudioClipPtr& clip, engine::AudioSource* audioSource);
  void PlaySound(const engine::AudioClipPtr& clip, engine::AudioSource* audioSource,
                 float volumeScale);

  /// Adds the controller under its object name; a second controller of the
  /// same name is refused with an error and the first is kept.
  void Register(AudioSourceController* controller);
  void Unregister(AudioSourceController* controller);
  AudioSourceController* FindController(const std::string& name) const;
  /// The first default controller that is active and enabled, or null with
  /// a warning.
  AudioSourceController* MainActiveAudioSourceController() const;
  Sound* FindSound(const std::string& name) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<std::string, Sound*> soundByName_;
  std::map<std::string, engine::Ref<AudioSourceController>> audioSourceByNames_;
  bool mute_ = false;
};

}  // namespace Stepdash
