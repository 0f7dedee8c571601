/*
 * Answers queries about the current frame's input by reading one shared state. Keys, mouse buttons
 * and pad buttons live in a single array of digital slots, and small helpers turn a key, button or
 * name into a slot pointer. A null slot means an invalid request, which the held, down and up
 * queries report as false. Named inputs are first matched against name tables whose positions
 * equal the enum values, then follow the same path.
 */
#include "engine/input/input.h"

#include <array>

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
  pads.reserve(4);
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

// Index 0 is KeyCode::None, so it is refused along with values past the key range.
const input_detail::Digital* KeySlot(KeyCode key) {
  const int index = static_cast<int>(key);
  if (index <= 0 || index >= input_detail::kKeySlots) return nullptr;
  return &State().digital[static_cast<size_t>(index)];
}

// Mouse slots follow the key slots directly, so button 1 is at kKeySlots + 1.
const input_detail::Digital* MouseSlot(int button) {
  if (button < 0 || button >= input_detail::kMouseButtons) return nullptr;
  return &State().digital[static_cast<size_t>(input_detail::kKeySlots + button)];
}

}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = State().touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    // A default Touch would read as finger 0 in its Began phase, so both fields are overwritten to
    // keep a bad index from looking like a new press.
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
    // A null `out` only asks whether the finger is present; when it is not, `out` is left
    // unwritten.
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
  // The scan covers the whole slot array, so held mouse and pad buttons count as well as keys.
  for (const auto& slot : State().digital) {
    if (slot.held) return true;
  }
  return false;
}

namespace {

// The order must match PadButton, because the position is the enum value: "DPadUp" is entry 11.
// Too few names would still compile but leave null pointers, which FromName must not compare.
constexpr std::array<const char*, input_detail::kPadButtons> kPadButtonNames = {
    "South",         "East",   "West",      "North",      "Back",
    "Guide",         "Start",  "LeftStick", "RightStick", "LeftShoulder",
    "RightShoulder", "DPadUp", "DPadDown",  "DPadLeft",   "DPadRight"};
// Follows the order of PadAxis in the same way.
constexpr std::array<const char*, input_detail::kPadAxes> kPadAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

// Matching is exact and case-sensitive. `out` may be null when only the existence of the name
// matters, and it stays unwritten when nothing matches.
template <class Enum, size_t N>
bool FromName(const std::array<const char*, N>& names, std::string_view name, Enum* out) {
  for (size_t i = 0; i < N; ++i) {
    if (name != names[i]) continue;
    if (out) *out = static_cast<Enum>(i);
    return true;
  }
  return false;
}

const input_detail::Digital* PadSlot(PadButton button) {
  const int index = static_cast<int>(button);
  if (index < 0 || index >= input_detail::kPadButtons) return nullptr;
  // Pad buttons have their own range in the shared slot array, starting at kPadSlotBase.
  return &State().digital[static_cast<size_t>(input_detail::kPadSlotBase + index)];
}

const input_detail::Digital* NamedSlot(std::string_view name) {
  // Left uninitialised, so it may be read only after the lookup succeeds.
  PadButton button;
  return PadButtonFromName(name, &button) ? PadSlot(button) : nullptr;
}

// Left alone gives 0 - 1 = -1, right alone gives 1, and both together cancel to 0.
float DigitalAxis(PadButton negative, PadButton positive) {
  return static_cast<float>(Input::GetPadButton(positive)) -
         static_cast<float>(Input::GetPadButton(negative));
}

}  // namespace

const char* PadButtonName(PadButton button) {
  const int index = static_cast<int>(button);
  // A value outside the table, such as Count, gives an empty string rather than null, so callers
  // can use the result as text.
  return index >= 0 && index < input_detail::kPadButtons ? kPadButtonNames[index] : "";
}
bool PadButtonFromName(std::string_view name, PadButton* out) {
  return FromName(kPadButtonNames, name, out);
}
const char* PadAxisName(PadAxis axis) {
  const int index = static_cast<int>(axis);
  return index >= 0 && index < input_detail::kPadAxes ? kPadAxisNames[index] : "";
}
bool PadAxisFromName(std::string_view name, PadAxis* out) {
  return FromName(kPadAxisNames, name, out);
}

int Input::connectedPadCount() { return State().padCount; }
bool Input::GetPadButton(PadButton button) {
  const auto* slot = PadSlot(button);
  return slot && slot->held;
}
bool Input::GetPadButtonDown(PadButton button) {
  const auto* slot = PadSlot(button);
  return slot && slot->down;
}
bool Input::GetPadButtonUp(PadButton button) {
  const auto* slot = PadSlot(button);
  return slot && slot->up;
}
float Input::GetPadAxis(PadAxis axis) {
  const int index = static_cast<int>(axis);
  // Axes have an array of their own, apart from the digital slots, so the range check is made
  // here.
  if (index < 0 || index >= input_detail::kPadAxes) return 0;
  return State().padAxes[static_cast<size_t>(index)];
}

bool Input::GetButton(std::string_view name) {
  const auto* slot = NamedSlot(name);
  return slot && slot->held;
}
bool Input::GetButtonDown(std::string_view name) {
  const auto* slot = NamedSlot(name);
  return slot && slot->down;
}
bool Input::GetButtonUp(std::string_view name) {
  const auto* slot = NamedSlot(name);
  return slot && slot->up;
}

// Pad axis names are tried first, then the keyboard axes, which are read already computed from the
// state, then the d-pad pairs. A name added here must also be added to IsAxisName, or the two will
// disagree.
float Input::GetAxis(std::string_view name) {
  PadAxis axis;
  if (PadAxisFromName(name, &axis)) return GetPadAxis(axis);
  if (name == "Horizontal") return State().keyAxes.horizontal;
  if (name == "Vertical") return State().keyAxes.vertical;
  if (name == "DPadX") return DigitalAxis(PadButton::DPadLeft, PadButton::DPadRight);
  if (name == "DPadY") return DigitalAxis(PadButton::DPadDown, PadButton::DPadUp);
  return 0;
}

bool Input::IsButtonName(std::string_view name) { return PadButtonFromName(name, nullptr); }

bool Input::IsAxisName(std::string_view name) {
  return PadAxisFromName(name, nullptr) || name == "Horizontal" || name == "Vertical" ||
         name == "DPadX" || name == "DPadY";
}

// Returns a reference into the shared state, so a caller that wants to keep the text must copy it.
const std::string& Input::inputString() { return State().textShown; }
bool Input::textInputActive() { return State().textInputActive; }
void Input::SetTextInputActive(bool active) { State().textInputActive = active; }

}  // namespace engine
