/*
 * Forwards a scene component's playback calls to the shared mixer, which knows the source only by
 * the id taken in the constructor. Volume, pitch, mute and pause flags are kept here and pushed
 * over together after each change. A Play made while disabled waits in a flag until OnEnable.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"

namespace engine {

AudioSource::AudioSource() : id_(Audio::mixer().AddSource()) {}

// Needed for sources never awoken, which get no OnDestroy.
AudioSource::~AudioSource() { Audio::mixer().RemoveSource(id_); }

void AudioSource::Push() {
  Audio::mixer().SetSourceParams(id_, AudioMixer::SourceParams{params_.volume, params_.pitch,
                                                               params_.mute, params_.ignorePause});
}

void AudioSource::SetVolume(float volume) {
  params_.volume = std::max(0.0f, volume);
  Push();
}

void AudioSource::SetPitch(float pitch) {
  params_.pitch = pitch;
  Push();
}

void AudioSource::SetMute(bool mute) {
  params_.mute = mute;
  Push();
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
  params_.ignorePause = ignore;
  Push();
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    // Only the wish is stored; clip and loop are read when OnEnable calls Play.
    playWhenEnabled_ = true;
    return;
  }
  playWhenEnabled_ = false;
  Audio::mixer().Play(id_, clip, loop);
}

void AudioSource::Stop() {
  // Drops a waiting Play too, so enabling the source later does not start it unless playOnAwake is
  // set.
  playWhenEnabled_ = false;
  Audio::mixer().Stop(id_);
}

void AudioSource::Pause() { Audio::mixer().SetMainPaused(id_, true); }

void AudioSource::UnPause() { Audio::mixer().SetMainPaused(id_, false); }

bool AudioSource::isPlaying() const { return Audio::mixer().IsPlaying(id_); }

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  Audio::mixer().PlayOneShot(id_, oneShot, volumeScale);
}

void AudioSource::OnEnable() {
  if (playOnAwake || playWhenEnabled_) Play();
}

void AudioSource::OnDisable() {
  // A disabled source falls silent, one-shots and all.
  Audio::mixer().StopAll(id_);
}

void AudioSource::OnDestroy() { Audio::mixer().RemoveSource(id_); }

}  // namespace engine
