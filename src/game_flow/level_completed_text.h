#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace GameFramework::SimpleGame {

/// Shows "Level 07 Completed!" (in the current language) each time it is enabled, reading the
/// stored level at that moment: a completed screen switched on at once by the completion shows the
/// level just played, since the stored level grows only after every listener has seen the
/// completion.
class LevelCompletedText : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> text;
  /// The text's identifier in the string tables ("{0}" is the level).
  static constexpr const char* kTextId = "level.completed";

  /// "Level 07 Completed!" for level 7 in English.
  static std::string CompletedText(int level);

  void OnEnable() override;
  void OnDisable() override { languageChange_.Reset(); }

 private:
  // The level read when shown: a change of language while the screen is up
  // rewrites the same level, not the one the completion has stored since.
  int shownLevel_ = 0;
  engine::Subscription languageChange_;
};

}  // namespace GameFramework::SimpleGame
