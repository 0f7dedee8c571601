/*
 * Fills a label with the localised completion message, reading the level number once per enable
 * and reusing it if the language changes.
 */
#include "game_flow/level_completed_text.h"

#include "engine/localisation/localisation.h"
#include "engine/ui/text.h"
#include "game_flow/level_indicator.h"
#include "game_flow/level_manager.h"

namespace GameFramework::SimpleGame {

std::string LevelCompletedText::CompletedText(int level) {
  return engine::FormatLocalised(engine::Localisation::GetString(kTextId),
                                 {LevelIndicator::LevelDigits(level)});
}

void LevelCompletedText::OnEnable() {
  shownLevel_ = LevelManager::Level();
  if (engine::ui::Text* label = text.Get()) label->text = CompletedText(shownLevel_);
  // Subscribed per enable to match the Reset in OnDisable, so a hidden label is not rewritten.
  languageChange_ = engine::Subscription(engine::Localisation::onSelectedLanguageChange, [this] {
    if (engine::ui::Text* label = text.Get()) label->text = CompletedText(shownLevel_);
  });
}

}  // namespace GameFramework::SimpleGame
