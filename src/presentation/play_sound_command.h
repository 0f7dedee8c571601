#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "presentation/sound_layer.h"

namespace Stepdash {

class SoundAsset;

/// Everything one play of a sound needs: what, how loud, where, looped or not.
struct PlaySoundCommand {
  engine::AudioClipPtr audioClip;
  float volume = 1;
  bool setAndPlay = false;
  std::string audioSourceName;
  bool loop = false;
  float pitch = 1;
  SoundLayerPtr soundlayer;
  /// Played instead when there is no clip.
  std::shared_ptr<SoundAsset> fallbackSoundAsset;

  /// Back to no clip, no fallback, volume 1, pitch 1, no source, no loop.
  void Clear() { *this = PlaySoundCommand{}; }
};

}  // namespace Stepdash
