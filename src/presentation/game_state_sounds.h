#pragma once

#include "game_flow/game_behaviour.h"
#include "presentation/sound_property.h"

namespace Stepdash {

/// The race's phase sounds: the music loop from the start of the play, and
/// at the end either the fanfare with confetti pops or the game-over sting,
/// the music stopping under both.
class GameStateSounds : public GameFramework::GameBehaviour {
 public:
  SoundProperty musicSound = SoundProperty::ByName("Music");
  SoundProperty fanfareSound = SoundProperty::ByName("Fanfare");
  SoundProperty gameOverSound = SoundProperty::ByName("GameOver");
  SoundProperty confettiSound = SoundProperty::ByName("Confetti");
  /// The controller the music loops on (stopped at the end).
  std::string musicAudioSourceName = "Music";
  /// Confetti pops after the fanfare starts, this far apart.
  int confettiPops = 4;
  float confettiFirstDelay = 0.15f;
  float confettiInterval = 0.12f;

 protected:
  void OnGameStart() override;
  void OnGameOver() override;
  void OnLevelCompleted() override;

 private:
  void StopMusic();
};

}  // namespace Stepdash
