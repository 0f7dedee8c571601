#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace GameFramework::SimpleGame {

/// Shows the stored level ("Level 07" in English) on its first frame, every
/// later time it is enabled and when the language changes.
class LevelIndicator : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> textComponent;
  /// The text's identifier in the string tables ("{0}" is the level).
  static constexpr const char* kTextId = "level.number";
  /// The first frame has run.
  bool started = false;

  /// The level with at least two digits in the language's "level.number"
  /// text: 7 gives "Level 07" in English, 123 gives "Level 123".
  static std::string LevelText(int level);
  /// The level with at least two digits: "07".
  static std::string LevelDigits(int level);
  /// Writes the stored level into the text.
  void UpdateText();

  void Start() override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override { languageChange_.Reset(); }

 private:
  engine::Subscription languageChange_;
};

}  // namespace GameFramework::SimpleGame
