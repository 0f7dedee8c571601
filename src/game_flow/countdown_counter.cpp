#include "game_flow/countdown_counter.h"

#include <cmath>
#include <string>

#include "engine/ui/text.h"
#include "game_flow/continue_manager.h"

namespace GameFramework::SimpleGame {

int CountdownCounter::SecondsShown(float remainingTime) {
  return remainingTime <= 0 ? 0 : static_cast<int>(std::ceil(remainingTime));
}

void CountdownCounter::Update() {
  const ContinueManager* manager = ContinueManager::Instance();
  engine::ui::Text* text = textComponent.Get();
  if (!manager || !text) return;
  const std::string shown = std::to_string(SecondsShown(manager->CountdownRemainingTime()));
  if (text->text != shown) text->text = shown;
}

}  // namespace GameFramework::SimpleGame
