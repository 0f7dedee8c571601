/*
 * Starts the music loop when play begins, then replaces it with the ending's sounds. Both endings
 * stop the music by looking up its named controller in the audio manager, and nothing sounds when
 * there is no manager.
 */
#include "presentation/game_state_sounds.h"

#include "presentation/audio_manager.h"

namespace Stepdash {

void GameStateSounds::OnGameStart() {
  if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(musicSound, 1.0f);
}

void GameStateSounds::StopMusic() {
  AudioManager* manager = AudioManager::Instance();
  AudioSourceController* music = manager ? manager->FindController(musicAudioSourceName) : nullptr;
  if (music && music->audioSource()) music->audioSource()->Stop();
}

void GameStateSounds::OnGameOver() {
  StopMusic();
  if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(gameOverSound, 1.0f);
}

void GameStateSounds::OnLevelCompleted() {
  StopMusic();
  AudioManager* manager = AudioManager::Instance();
  if (!manager) return;
  manager->PlaySound(fanfareSound, 1.0f);
  for (int i = 0; i < confettiPops; ++i) {
    // With the defaults the pops come 0.15, 0.27, 0.39 and 0.51 seconds after this call; the index
    // keeps the invoke names distinct.
    Invoke("ConfettiPop" + std::to_string(i),
           confettiFirstDelay + confettiInterval * static_cast<float>(i), [this] {
             if (AudioManager* m = AudioManager::Instance()) m->PlaySound(confettiSound, 1.0f);
           });
  }
}

}  // namespace Stepdash
