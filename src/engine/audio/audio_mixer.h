#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

/// Our own software mixer: voices of clips resampled by their pitch and
/// summed into mono. SDL2_mixer gives us the device, but its channels cannot
/// change pitch, and the footsteps need it; so every voice is mixed here and
/// the device only takes the sum. The main thread and the audio thread share
/// it under one lock.
class AudioMixer {
 public:
  AudioMixer();

  /// What a source asks of all its voices, read while mixing.
  struct SourceParams {
    float volume = 1;
    float pitch = 1;
    bool mute = false;
    /// Keeps playing while the listener is paused (interface sounds).
    bool ignorePause = false;
  };

  /// Counters for tests and the trace: what was really started and mixed.
  struct Stats {
    int64_t oneShotsStarted = 0;
    int64_t playsStarted = 0;
    /// Output samples in which at least one unmuted voice sounded.
    int64_t audibleSamples = 0;
  };

  void SetOutputRate(int sampleRate);
  int outputRate() const;

  /// A new source id (never 0) with default params.
  uint32_t AddSource();
  /// Stops every voice of the source and forgets it.
  void RemoveSource(uint32_t source);
  void SetSourceParams(uint32_t source, const SourceParams& params);

  /// The source's one looping-or-not main voice: replaces what it played.
  void Play(uint32_t source, const AudioClipPtr& clip, bool loop);
  void Stop(uint32_t source);
  /// Silences the source at once, one-shots too.
  void StopAll(uint32_t source);
  /// Holds or resumes the main voice where it is.
  void SetMainPaused(uint32_t source, bool paused);
  bool IsPlaying(uint32_t source) const;
  /// A voice that plays the clip once over whatever the source plays.
  void PlayOneShot(uint32_t source, const AudioClipPtr& clip, float volumeScale);
  /// Voices of the source still sounding (main and one-shots).
  int ActiveVoices(uint32_t source) const;

  /// The listener's pause: voices hold still, except those of sources that
  /// ignore it.
  void SetPaused(bool paused);
  bool paused() const;

  /// Mixes `count` samples into `out` (overwritten), advancing every voice.
  void Mix(float* out, int count);

  Stats stats() const;
  /// Stops everything and forgets every source (engine reset).
  void Clear();

 private:
  struct Voice {
    AudioClipPtr clip;
    double position = 0;
    float volume = 1;
    uint32_t source = 0;
    bool loop = false;
    bool main = false;
    bool held = false;
  };
  struct Source {
    uint32_t id = 0;
    SourceParams params;
  };

  const Source* FindSource(uint32_t id) const;
  Voice* FindMain(uint32_t source);

  mutable std::mutex mutex_;
  int outputRate_ = 44100;
  bool paused_ = false;
  uint32_t nextSource_ = 1;
  std::vector<Source> sources_;
  std::vector<Voice> voices_;
  std::vector<uint8_t> audible_;
  Stats stats_;
};

}  // namespace engine
