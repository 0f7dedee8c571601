#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace GameFramework::SimpleGame {

/// Shows the seconds left of the continue countdown, rounded up (4.2 s shows
/// 5; the frame it runs out shows 0).
class CountdownCounter : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> textComponent;

  /// The whole seconds shown for a remaining time.
  static int SecondsShown(float remainingTime);

  void Update() override;
};

}  // namespace GameFramework::SimpleGame
