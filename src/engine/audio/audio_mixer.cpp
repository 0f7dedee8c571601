/*
 * Mixes the playing voices of all sources into one mono stream. A source holds settings under an
 * id; a voice is one playing clip that refers to its source by that id. Each source has at most
 * one main voice, which Play replaces, and any number of one-shots that overlap it. Game calls and
 * Mix may come from different threads, so the public methods take the mutex, while the private
 * Find helpers expect it to be held already.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Voices for a crowded moment (pushes, boosts and pick-ups at once), made
// up front so a one-shot mid-race grows nothing.
constexpr size_t kReservedVoices = 64;

AudioMixer::AudioMixer() { voices_.reserve(kReservedVoices); }

void AudioMixer::SetOutputRate(int sampleRate) {
  std::lock_guard lock(mutex_);
  outputRate_ = std::max(1, sampleRate);
}

int AudioMixer::outputRate() const {
  std::lock_guard lock(mutex_);
  return outputRate_;
}

uint32_t AudioMixer::AddSource() {
  std::lock_guard lock(mutex_);
  const uint32_t id = nextSource_++;
  // Zero is skipped when the counter wraps, so it is never handed out as an id.
  if (nextSource_ == 0) nextSource_ = 1;
  sources_.push_back(Source{id, SourceParams{}});
  return id;
}

void AudioMixer::RemoveSource(uint32_t source) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [source](const Voice& v) { return v.source == source; });
  std::erase_if(sources_, [source](const Source& s) { return s.id == source; });
}

void AudioMixer::SetSourceParams(uint32_t source, const SourceParams& params) {
  std::lock_guard lock(mutex_);
  for (Source& s : sources_) {
    if (s.id == source) s.params = params;
  }
}

const AudioMixer::Source* AudioMixer::FindSource(uint32_t id) const {
  for (const Source& s : sources_) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

AudioMixer::Voice* AudioMixer::FindMain(uint32_t source) {
  for (Voice& v : voices_) {
    if (v.main && v.source == source) return &v;
  }
  return nullptr;
}

void AudioMixer::Play(uint32_t source, const AudioClipPtr& clip, bool loop) {
  std::lock_guard lock(mutex_);
  // The old main voice goes before the clip is checked, so playing a null or empty clip acts as a
  // stop.
  std::erase_if(voices_, [source](const Voice& v) { return v.main && v.source == source; });
  if (!clip || clip->samples().empty() || !FindSource(source)) return;
  voices_.push_back(Voice{clip, 0.0, 1.0f, source, loop, true, false});
  ++stats_.playsStarted;
}

void AudioMixer::Stop(uint32_t source) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [source](const Voice& v) { return v.main && v.source == source; });
}

void AudioMixer::StopAll(uint32_t source) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [source](const Voice& v) { return v.source == source; });
}

void AudioMixer::SetMainPaused(uint32_t source, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindMain(source)) v->held = paused;
}

bool AudioMixer::IsPlaying(uint32_t source) const {
  std::lock_guard lock(mutex_);
  // A held main voice does not count as playing, and neither do one-shots. The mixer-wide pause
  // makes no difference here.
  return std::any_of(voices_.begin(), voices_.end(),
                     [source](const Voice& v) { return v.main && v.source == source && !v.held; });
}

void AudioMixer::PlayOneShot(uint32_t source, const AudioClipPtr& clip, float volumeScale) {
  std::lock_guard lock(mutex_);
  if (!clip || clip->samples().empty() || !FindSource(source)) return;
  // Not marked as main, so Stop, SetMainPaused and a later Play leave it running; StopAll and
  // RemoveSource do end it.
  voices_.push_back(Voice{clip, 0.0, volumeScale, source, false, false, false});
  ++stats_.oneShotsStarted;
}

int AudioMixer::ActiveVoices(uint32_t source) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [source](const Voice& v) { return v.source == source; }));
}

void AudioMixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

bool AudioMixer::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void AudioMixer::Mix(float* out, int count) {
  std::lock_guard lock(mutex_);
  std::fill(out, out + count, 0.0f);
  // Kept between calls: the audio thread must not allocate every buffer.
  if (audible_.size() < static_cast<size_t>(std::max(0, count)))
    audible_.resize(static_cast<size_t>(count));
  std::fill(audible_.begin(), audible_.end(), uint8_t{0});
  for (Voice& v : voices_) {
    const Source* source = FindSource(v.source);
    // Skipped voices keep their position and resume at the same sample.
    if (!source || v.held) continue;
    if (paused_ && !source->params.ignorePause) continue;
    const std::vector<float>& samples = v.clip->samples();
    const double length = static_cast<double>(samples.size());
    // Pitch is a resampling rate: 2 plays twice as fast, an octave up.
    const double step = static_cast<double>(v.clip->sampleRate()) / outputRate_ *
                        std::max(0.01f, source->params.pitch);
    // A muted voice still advances below, so unmuting picks it up where it would have been by
    // then.
    const float gain = source->params.mute ? 0.0f : v.volume * source->params.volume;
    for (int i = 0; i < count; ++i) {
      if (v.position >= length) {
        if (!v.loop) break;
        // Keeps the overshoot so the loop stays in time: with 100 samples, position 100.5
        // continues at 0.5.
        v.position = std::fmod(v.position, length);
      }
      const size_t index = static_cast<size_t>(v.position);
      const double fraction = v.position - static_cast<double>(index);
      // A looping clip blends its last sample into its first.
      const float next =
          index + 1 < samples.size() ? samples[index + 1] : (v.loop ? samples[0] : 0.0f);
      // Linear interpolation: position 2.25 takes three quarters of sample 2 and one quarter of
      // sample 3. The last sample of a clip that does not loop fades towards 0.
      const float sample = samples[index] + static_cast<float>(fraction) * (next - samples[index]);
      out[i] += gain * sample;
      // Marks the output sample by gain, not by its value, so a quiet stretch of a clip counts,
      // and several voices on one sample count once.
      if (gain > 0.0f) audible_[static_cast<size_t>(i)] = 1;
      // A 22050 Hz clip on a 44100 Hz output moves by 0.5 at pitch 1 and by 1 at pitch 2.
      v.position += step;
    }
  }
  // Finished voices are removed only after the loop, because erasing inside it would invalidate
  // the iteration.
  std::erase_if(voices_, [](const Voice& v) {
    return !v.loop && v.position >= static_cast<double>(v.clip->samples().size());
  });
  stats_.audibleSamples +=
      std::count(audible_.begin(), audible_.begin() + std::max(0, count), uint8_t{1});
  // Clamped once on the sum, so two voices at 0.7 give 1 and not 1.4.
  for (int i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

AudioMixer::Stats AudioMixer::stats() const {
  std::lock_guard lock(mutex_);
  return stats_;
}

void AudioMixer::Clear() {
  std::lock_guard lock(mutex_);
  // The id counter and output rate are kept, so an id from before the clear does not match a
  // source added soon after.
  voices_.clear();
  sources_.clear();
  paused_ = false;
  stats_ = Stats{};
}

}  // namespace engine
