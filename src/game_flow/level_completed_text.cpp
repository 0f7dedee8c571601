#include "game_flow/level_completed_text.h"

#include "engine/ui/text.h"
#include "game_flow/level_indicator.h"
#include "game_flow/level_manager.h"

namespace GameFramework::SimpleGame {

std::string LevelCompletedText::CompletedText(int level) {
  return LevelIndicator::LevelText(level) + " Completed!";
}

void LevelCompletedText::OnEnable() {
  if (engine::ui::Text* label = text.Get()) label->text = CompletedText(LevelManager::Level());
}

}  // namespace GameFramework::SimpleGame
