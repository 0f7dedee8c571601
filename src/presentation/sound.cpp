/*
 * Fills a play command from one entry of a sequence. The entry is picked by the sequence type; if
 * it has no clip but names a fallback asset, that asset's sound fills the command instead. The
 * sequence's own source name, layer and volume are applied last. Index, shuffle order and
 * generator state persist, so asking for a command moves the sequence on.
 */
#include "presentation/sound.h"

#include "engine/core/log.h"
#include "presentation/sound_asset.h"

namespace Stepdash {

int SoundSequence::Draw(int count) {
  if (count <= 0) return 0;
  // xorshift32: small, the same on every build.
  const uint32_t bound = static_cast<uint32_t>(count);
  // Cuts off the incomplete last block of values, which would favour small remainders: for a bound
  // of 10 the limit is 4294967290, and draws from there up are repeated.
  const uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
  uint32_t x;
  do {
    // The state must not be 0, which these shifts would keep at 0; `SeedVariety` replaces a zero
    // seed with 1.
    x = random_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    random_ = x;
  } while (x >= limit);
  return static_cast<int>(x % bound);
}

int SoundSequence::NextIndex() {
  const int count = static_cast<int>(sounds.size());
  switch (sequenceType) {
    case ESoundSequenceType::Sequential:
      return (currentIndex + 1) % count;
    case ESoundSequenceType::Random:
      return Draw(count);
    case ESoundSequenceType::Shuffle: {
      // A new order is drawn when the old one is used up or the number of entries has changed.
      if (shuffledIndices.empty() || static_cast<int>(shuffledIndices.size()) != count ||
          currentShuffleIndex >= static_cast<int>(shuffledIndices.size()) ||
          currentShuffleIndex < 0) {
        shuffledIndices.clear();
        currentShuffleIndex = 0;
        // Kept from shuffle to shuffle (main thread only, like every sound).
        static std::vector<int> left;
        left.clear();
        for (int i = 0; i < count; ++i) left.push_back(i);
        while (!left.empty()) {
          const int pick = Draw(static_cast<int>(left.size()));
          shuffledIndices.push_back(left[static_cast<size_t>(pick)]);
          // Removing the pick makes the order a permutation, with no index twice in one shuffle.
          left.erase(left.begin() + pick);
        }
      }
      const int index = shuffledIndices[static_cast<size_t>(currentShuffleIndex)];
      ++currentShuffleIndex;
      return index;
    }
  }
  return 0;
}

void SoundSequence::UpdatePlaySoundCommand(PlaySoundCommand& command) {
  UpdatePlaySoundCommand(command, 0);
}

void SoundSequence::UpdatePlaySoundCommand(PlaySoundCommand& command, int depth) {
  command.Clear();
  // An empty list has no next entry (the index would be a modulo by zero):
  // the command stays cleared, which plays nothing.
  if (sounds.empty()) {
    engine::Log::Warning(
        "SoundSequence : UpdatePlaySoundCommand : the sequence has no entries, nothing plays");
    return;
  }
  currentIndex = NextIndex();
  const PlaySoundCommand& entry = sounds[static_cast<size_t>(currentIndex)].sound;
  if (!entry.audioClip && entry.fallbackSoundAsset) {
    // A fallback that leads back here would recurse for ever.
    if (depth >= kMaxFallbackDepth) {
      engine::Log::Warning(
          "SoundSequence : UpdatePlaySoundCommand : the clip fallbacks go deeper than " +
          std::to_string(kMaxFallbackDepth) + " (a fallback loop?), nothing plays");
      command.Clear();
      return;
    }
    Sound& fallback = entry.fallbackSoundAsset->GetSound();
    if (auto* sequence = dynamic_cast<SoundSequence*>(&fallback)) {
      sequence->UpdatePlaySoundCommand(command, depth + 1);
    } else {
      fallback.UpdatePlaySoundCommand(command);
    }
  } else {
    command.audioClip = entry.audioClip;
    command.volume = entry.volume;
    command.audioSourceName = entry.audioSourceName;
    command.setAndPlay = entry.setAndPlay;
    command.loop = entry.loop;
    command.soundlayer = entry.soundlayer;
    command.fallbackSoundAsset = nullptr;
  }
  // Fills gaps only, so a name or layer set further down the fallback chain wins.
  if (!audioSourceName.empty() && command.audioSourceName.empty())
    command.audioSourceName = audioSourceName;
  if (soundLayer && !command.soundlayer) command.soundlayer = soundLayer;
  // Volumes multiply through nested sequences: an entry at 0.8 under two masters of 0.5 plays at
  // 0.2.
  command.volume *= masterVolume;
}

}  // namespace Stepdash
