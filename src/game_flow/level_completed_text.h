#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace GameFramework::SimpleGame {

/// Shows "Level 07 Completed!" each time it is enabled, reading the stored
/// level at that moment: a completed screen switched on at once by the
/// completion shows the level just played, since the stored level grows
/// only after every listener has seen the completion.
class LevelCompletedText : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> text;

  /// "Level 07 Completed!" for level 7.
  static std::string CompletedText(int level);

  void OnEnable() override;
};

}  // namespace GameFramework::SimpleGame
