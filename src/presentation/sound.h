#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "presentation/play_sound_command.h"

namespace Stepdash {

/// A sound as the game asks for it; each play may pick another clip.
class Sound {
 public:
  virtual ~Sound() = default;

  PlaySoundCommand playSoundCommand;

  /// Fills `command` for the next play.
  virtual void UpdatePlaySoundCommand(PlaySoundCommand& command) = 0;
  /// Updates the sound's own command and returns it.
  PlaySoundCommand& NextPlaySoundCommand() {
    UpdatePlaySoundCommand(playSoundCommand);
    return playSoundCommand;
  }
  /// The command of the last play, as it was.
  PlaySoundCommand& LastPlaySoundCommand() { return playSoundCommand; }
};

enum class ESoundSequenceType : int { Sequential = 0, Shuffle = 1, Random = 2 };

/// Several clips behind one sound, taken in turn, shuffled or at random.
class SoundSequence : public Sound {
 public:
  struct Entry {
    PlaySoundCommand sound;
  };

  ESoundSequenceType sequenceType = ESoundSequenceType::Sequential;
  std::vector<Entry> sounds = std::vector<Entry>(1);
  std::string audioSourceName;
  float masterVolume = 1;
  SoundLayerPtr soundLayer;

  int currentIndex = 0;
  std::vector<int> shuffledIndices;
  int currentShuffleIndex = -1;

  /// Seeds the sequence's own generator: sound variety never draws from the
  /// game's global one, so what plays cannot move a seeded course or race.
  void SeedVariety(uint32_t seed) { random_ = seed ? seed : 1; }

  void UpdatePlaySoundCommand(PlaySoundCommand& command) override;

  /// How deep a chain of clip fallbacks may go before it is taken for a loop.
  static constexpr int kMaxFallbackDepth = 8;
  /// The update at a given fallback depth (the public one starts at 0).
  void UpdatePlaySoundCommand(PlaySoundCommand& command, int depth);

 private:
  int NextIndex();
  /// A uniform integer in [0, count) from the sequence's own generator.
  int Draw(int count);

  uint32_t random_ = 0x2545F491u;
};

}  // namespace Stepdash
