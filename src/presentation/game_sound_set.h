#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Stepdash {

/// The game's own sounds, synthesised from code the first time they are
/// asked for: no sound file ships. Each is short and soft-edged; the music
/// loop is a few bars that repeat without a seam. The same build makes the
/// same samples every time (the noise has its own fixed seeds).
class GameSoundSet {
 public:
  /// The rate every clip of the set is made at.
  static constexpr int kSampleRate = 22050;

  /// Names of the sounds (each is also the name the scene calls it by).
  static inline const std::string kFootstep = "Footstep";
  static inline const std::string kBoost = "Boost";
  static inline const std::string kGem = "Gem";
  static inline const std::string kPush = "Push";
  static inline const std::string kFall = "Fall";
  static inline const std::string kLand = "Land";
  static inline const std::string kFanfare = "Fanfare";
  static inline const std::string kGameOver = "GameOver";
  static inline const std::string kConfetti = "Confetti";
  static inline const std::string kCountdownTick = "CountdownTick";
  static inline const std::string kClick = "Click";
  static inline const std::string kShopTap = "ShopTap";
  static inline const std::string kBlockBreak = "BlockBreak";
  static inline const std::string kMusic = "Music";

  /// The clips of one sound: several variants for footsteps and confetti
  /// pops, one for the others; empty for a name the set does not have.
  static const std::vector<engine::AudioClipPtr>& Clips(const std::string& name);
  /// Every name the set has.
  static const std::vector<std::string>& Names();
};

}  // namespace Stepdash
