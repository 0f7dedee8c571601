#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine::ui {
class Toggle;
}

namespace Stepdash {

/// The sound switch of the options: on while the game is not muted; a
/// change mutes or unmutes through the `AudioManager`, which keeps the
/// choice under "Mute" for the next launch.
class ToggleSoundButton : public engine::Behaviour {
 public:
  /// The toggle on the same object unless set.
  engine::Ref<engine::ui::Toggle> button;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription valueChange_;
};

}  // namespace Stepdash
