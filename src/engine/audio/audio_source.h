#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

namespace engine {

/// A clip player on a scene object: one main clip, looped or not, and any
/// number of overlapping one-shots. Volume, pitch and mute apply at once to
/// everything the source plays, one-shots included.
class AudioSource : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  AudioClipPtr clip;
  bool loop = false;
  /// Starts the clip when the source becomes enabled.
  bool playOnAwake = false;

  float volume() const { return params_.volume; }
  void SetVolume(float volume);
  float pitch() const { return params_.pitch; }
  void SetPitch(float pitch);
  bool mute() const { return params_.mute; }
  void SetMute(bool mute);
  /// Plays on while the listener is paused (interface sounds over a pause menu).
  bool ignoreListenerPause() const { return params_.ignorePause; }
  void SetIgnoreListenerPause(bool ignore);

  /// Starts `clip` from its beginning; a disabled source starts when enabled.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  /// Fires `oneShot` once at `volumeScale` times the source's volume. Does
  /// nothing while the source is not active and enabled.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Push();

  uint32_t id_ = 0;
  bool playWhenEnabled_ = false;
  struct Params {
    float volume = 1;
    float pitch = 1;
    bool mute = false;
    bool ignorePause = false;
  } params_;
};

}  // namespace engine
