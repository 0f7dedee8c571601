#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "presentation/sound_property.h"

namespace engine::ui {
class Text;
}

namespace GameFramework::SimpleGame {

/// Shows the seconds left of the continue countdown, rounded up (4.2 s shows
/// 5; the frame it runs out shows 0), and ticks on each new second above 0
/// while the offer is up, so a player looking away still hears it run.
class CountdownCounter : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> textComponent;
  Stepdash::SoundProperty tickSound = Stepdash::SoundProperty::ByName("CountdownTick");

  /// The whole seconds shown for a remaining time.
  static int SecondsShown(float remainingTime);

  void Update() override;

 private:
  /// The second last ticked for; 0 while no countdown runs, so the next
  /// offer ticks its first second again.
  int tickedSecond_ = 0;
};

}  // namespace GameFramework::SimpleGame
