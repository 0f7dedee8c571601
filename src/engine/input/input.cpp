#include "engine/input/input.h"

#include "engine/input/input_state.h"

namespace engine {
namespace input_detail {

InputState::InputState() {
  // Room for every finger a phone reports, so a busy frame does not allocate.
  pointers.reserve(16);
  pointerQueue.reserve(64);
  pointerDeferred.reserve(16);
  digitalQueue.reserve(32);
  digitalDeferred.reserve(16);
  touches.reserve(16);
  textPending.reserve(64);
  textShown.reserve(64);
}

InputState& State() {
  static InputState state;
  return state;
}

}  // namespace input_detail

using input_detail::State;

namespace {

const input_detail::Digital* KeySlot(KeyCode key) {
  const int index = static_cast<int>(key);
  if (index <= 0 || index >= input_detail::kKeySlots) return nullptr;
  return &State().digital[static_cast<size_t>(index)];
}

const input_detail::Digital* MouseSlot(int button) {
  if (button < 0 || button >= input_detail::kMouseButtons) return nullptr;
  return &State().digital[static_cast<size_t>(input_detail::kKeySlots + button)];
}

}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = State().touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Touch none;
    none.fingerId = -1;
    none.phase = TouchPhase::Ended;
    return none;
  }
  return touches[static_cast<size_t>(index)];
}

bool Input::TryGetTouchByFingerId(int fingerId, Touch* out) {
  for (const Touch& touch : State().touches) {
    if (touch.fingerId != fingerId) continue;
    if (out) *out = touch;
    return true;
  }
  return false;
}

bool Input::multiTouchEnabled() { return State().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { State().multiTouch = enabled; }

bool Input::GetMouseButton(int button) {
  const auto* slot = MouseSlot(button);
  return slot && slot->held;
}
bool Input::GetMouseButtonDown(int button) {
  const auto* slot = MouseSlot(button);
  return slot && slot->down;
}
bool Input::GetMouseButtonUp(int button) {
  const auto* slot = MouseSlot(button);
  return slot && slot->up;
}
Vector2 Input::mousePosition() { return State().mousePosition; }

bool Input::GetKey(KeyCode key) {
  const auto* slot = KeySlot(key);
  return slot && slot->held;
}
bool Input::GetKeyDown(KeyCode key) {
  const auto* slot = KeySlot(key);
  return slot && slot->down;
}
bool Input::GetKeyUp(KeyCode key) {
  const auto* slot = KeySlot(key);
  return slot && slot->up;
}
bool Input::anyKey() {
  for (const auto& slot : State().digital) {
    if (slot.held) return true;
  }
  return false;
}

const std::string& Input::inputString() { return State().textShown; }
bool Input::textInputActive() { return State().textInputActive; }
void Input::SetTextInputActive(bool active) { State().textInputActive = active; }

}  // namespace engine
