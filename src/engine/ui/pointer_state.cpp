/*
 * Scans the touches for one still down, passing over those in other phases, and otherwise asks for
 * mouse button 0.
 */
#include "engine/ui/pointer_state.h"

#include "engine/input/input.h"

namespace engine::ui {

bool PointerState::IsPrimaryPointerHeldNow() {
  for (int i = 0; i < Input::touchCount(); ++i) {
    const TouchPhase phase = Input::GetTouch(i).phase;
    if (phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary)
      return true;
  }
  return Input::GetMouseButton(0);
}

}  // namespace engine::ui
