/*
 * Reads the remaining time from ContinueManager each frame, shows it as whole seconds and plays a
 * sound when that number changes during a countdown.
 */
#include "game_flow/countdown_counter.h"

#include <cmath>
#include <string>

#include "engine/ui/text.h"
#include "game_flow/continue_manager.h"
#include "presentation/audio_manager.h"

namespace GameFramework::SimpleGame {

int CountdownCounter::SecondsShown(float remainingTime) {
  // The last frame can overshoot below zero, which counts as 0.
  return remainingTime <= 0 ? 0 : static_cast<int>(std::ceil(remainingTime));
}

void CountdownCounter::Update() {
  const ContinueManager* manager = ContinueManager::Instance();
  if (!manager) return;
  // The manager keeps the remaining time when a countdown stops early, so after declining at 3.2 s
  // the text stays at 4 while the ticking ends.
  const int seconds = SecondsShown(manager->CountdownRemainingTime());
  if (!manager->CountdownInProgress() || seconds <= 0) {
    tickedSecond_ = 0;
  } else if (seconds != tickedSecond_) {
    tickedSecond_ = seconds;
    if (Stepdash::AudioManager* audio = Stepdash::AudioManager::Instance())
      audio->PlaySound(tickSound);
  }
  engine::ui::Text* text = textComponent.Get();
  if (!text) return;
  const std::string shown = std::to_string(seconds);
  if (text->text != shown) text->text = shown;
}

}  // namespace GameFramework::SimpleGame
