/*
 * Builds clips in the one form the mixer reads, mono floats in -1..1. Load decodes a WAV file
 * through SDL, then hands the samples to FromSamples, which clamps them and fixes the name and
 * rate.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name,
                                                        std::vector<float> samples,
                                                        int sampleRate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->samples_ = std::move(samples);
  // A rate of at least 1 keeps length() and the mixer's step meaningful.
  clip->sampleRate_ = std::max(1, sampleRate);
  for (float& s : clip->samples_) s = std::clamp(s, -1.0f, 1.0f);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // SDL reads the file without an open device, so clips load in any run.
  if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
    Log::Warning("AudioClip : Load : " + path + " : " + SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT cvt;
  // Only the format and channel count change; the file's rate is kept, because the mixer resamples
  // while playing.
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, spec.freq) <
      0) {
    Log::Warning("AudioClip : Load : " + path + " : " + SDL_GetError());
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest stage: one 8-bit sample
  // becomes a 4-byte float.
  std::vector<Uint8> work(static_cast<size_t>(length) *
                          static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::copy(buffer, buffer + length, work.begin());
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    Log::Warning("AudioClip : Load : " + path + " : " + SDL_GetError());
    return nullptr;
  }
  // len_cvt is filled in only by a conversion, so data already in the right form uses its original
  // length.
  const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
  std::vector<float> samples(static_cast<size_t>(bytes) / sizeof(float));
  std::copy(work.data(), work.data() + samples.size() * sizeof(float),
            reinterpret_cast<Uint8*>(samples.data()));
  return FromSamples(path, std::move(samples), spec.freq);
}

}  // namespace engine
