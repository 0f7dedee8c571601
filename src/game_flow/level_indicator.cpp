#include "game_flow/level_indicator.h"

#include <cstdio>

#include "engine/localisation/localisation.h"
#include "engine/ui/text.h"
#include "game_flow/level_manager.h"

namespace GameFramework::SimpleGame {

std::string LevelIndicator::LevelDigits(int level) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", level);
  return digits;
}

std::string LevelIndicator::LevelText(int level) {
  return engine::FormatLocalised(engine::Localisation::GetString(kTextId), {LevelDigits(level)});
}

void LevelIndicator::Awake() {
  languageChange_ = engine::Subscription(engine::Localisation::onSelectedLanguageChange, [this] {
    if (started) UpdateText();
  });
}

void LevelIndicator::UpdateText() {
  if (engine::ui::Text* text = textComponent.Get()) text->text = LevelText(LevelManager::Level());
}

void LevelIndicator::Start() {
  started = true;
  UpdateText();
}

void LevelIndicator::OnEnable() {
  // The first frame shows the level; later enables catch a level that
  // changed while the text was off.
  if (started) UpdateText();
}

}  // namespace GameFramework::SimpleGame
