#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A sound held in memory: mono samples in -1..1 at its own sample rate.
/// Clips are shared, immutable once made; a source that plays one keeps it
/// alive until the last voice of it ends.
class AudioClip {
 public:
  /// A clip from samples made in memory (the game synthesises its sounds).
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                      int sampleRate);
  /// A clip from a WAV file, mixed down to mono. Null, with a warning, when
  /// the file cannot be read.
  static std::shared_ptr<const AudioClip> Load(const std::string& path);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  float length() const {
    return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / sampleRate_ : 0.0f;
  }

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
