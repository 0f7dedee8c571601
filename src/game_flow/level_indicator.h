#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace GameFramework::SimpleGame {

/// Shows the stored level ("Level 07") on its first frame and every later
/// time it is enabled.
class LevelIndicator : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> textComponent;
  /// The first frame has run.
  bool started = false;

  /// "Level " and the level with at least two digits: 7 gives "Level 07",
  /// 123 gives "Level 123".
  static std::string LevelText(int level);
  /// Writes the stored level into the text.
  void UpdateText();

  void Start() override;
  void OnEnable() override;
};

}  // namespace GameFramework::SimpleGame
