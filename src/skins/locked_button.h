#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Animator;
}

namespace Stepdash {

class LockedBlock;

/// Takes the taps on a locked block: a press plays "Pressed", a click plays
/// "Hit" and pays one tap where the finger is.
class LockedButton : public engine::Behaviour,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerClickHandler {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<LockedBlock> lockedBlock;

  void Awake() override;
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerClick(engine::ui::PointerEventData& eventData) override;
};

}  // namespace Stepdash
