#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Stepdash {

/// The options panel's language row: it shows the language the game speaks
/// (by its own name) and a tap moves to the next offered one, stored for the
/// next launch.
class SelectLanguageButton : public engine::Behaviour {
 public:
  /// The button on the same object unless set.
  engine::Ref<engine::ui::Button> button;
  /// Where the language's name is shown.
  engine::Ref<engine::ui::Text> valueText;

  void Awake() override;
  void OnDestroy() override;
  /// Shows the current language's name.
  void Refresh();

 private:
  engine::Subscription click_;
  engine::Subscription languageChange_;
};

}  // namespace Stepdash
