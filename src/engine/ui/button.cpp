/*
 * Raises onClick for pointer clicks and code presses alike, behind one shared check.
 */
#include "engine/ui/button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& /*eventData*/) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Raise();
}

}  // namespace engine::ui
