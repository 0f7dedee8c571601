#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace Stepdash {

/// Shows the main player's final rank on the level-completed screen; the
/// screen is switched on after the rank has been fixed at the level end.
class PlacementLevelCompletedText : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> text;

  void OnEnable() override;
};

}  // namespace Stepdash
