#include "skins/locked_button.h"

#include "engine/animation/animator.h"
#include "skins/locked_block.h"

namespace Stepdash {

void LockedButton::Awake() {
  animator = GetComponent<engine::Animator>();
  lockedBlock = GetComponent<LockedBlock>();
}

void LockedButton::OnPointerDown(engine::ui::PointerEventData& /*eventData*/) {
  engine::Animator* a = animator.Get();
  if (!a) return;
  a->SetEnabled(true);
  for (const char* trigger : {"Normal", "Highlighted", "Disabled", "Pressed"})
    a->ResetTrigger(trigger);
  a->Play("Pressed");
}

void LockedButton::OnPointerClick(engine::ui::PointerEventData& eventData) {
  if (engine::Animator* a = animator.Get()) a->Play("Hit");
  // The shop is an overlay: the finger's pixel is the point on the block.
  if (LockedBlock* block = lockedBlock.Get()) block->Hit(eventData.position);
}

}  // namespace Stepdash
