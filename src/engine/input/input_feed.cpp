/*
 * Collects pointer, mouse, key, text and gamepad events and turns them into one fixed snapshot per
 * frame. Pointer and button events wait in queues inside the shared InputState until EndFrame
 * applies them. A second change to the same finger or button goes back into the queue for the next
 * snapshot, so a quick press and release stays visible. BeginFrame plays scripted events through
 * these same entry points, so it has to run before EndFrame for them to show in that frame.
 * Virtual fingers also enter here, through the rendered-pixel methods.
 */
#include "engine/input/input_feed.h"

#include <algorithm>
#include <cmath>

#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/input/input_state.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"

namespace engine {

using input_detail::Digital;
using input_detail::DigitalEvent;
using input_detail::InputState;
using input_detail::Pointer;
using input_detail::PointerEvent;
using input_detail::PointerEventKind;
using input_detail::State;

namespace {

// Quick repeated taps near one place count up tapCount.
constexpr double kMultiTapSeconds = 0.3;
// Measured in rendered pixels, because positions are converted before they are queued.
constexpr float kMultiTapPixels = 40;

// Only a Move right behind another Move of the same pointer is merged. Presses and releases keep
// their place, and interleaved moves of two fingers all stay in the queue.
void QueuePointer(PointerEventKind kind, int64_t pointerId, Vector2 position) {
  auto& queue = State().pointerQueue;
  // Many motion events per frame collapse into the last one.
  if (kind == PointerEventKind::Move && !queue.empty() &&
      queue.back().kind == PointerEventKind::Move && queue.back().pointerId == pointerId) {
    // Dropping the positions in between loses no distance, since the delta is taken from the last
    // shown position to the final one.
    queue.back().position = position;
    return;
  }
  queue.push_back({kind, pointerId, position});
}

void QueueDigital(int slot, bool down) { State().digitalQueue.push_back({slot, down}); }

// Skips pointers that have closed in this snapshot, so a new press with the same id is treated as
// a fresh touch.
Pointer* FindOpen(int64_t pointerId) {
  for (Pointer& p : State().pointers) {
    if (p.open && p.pointerId == pointerId) return &p;
  }
  return nullptr;
}

// Closed pointers stay in the list until the next snapshot and still occupy their ids, so an ended
// touch and a new one never share an id in one snapshot. With ids 0 and 2 taken, the result is 1.
int LowestFreeFingerId() {
  const auto& pointers = State().pointers;
  for (int candidate = 0;; ++candidate) {
    const bool taken = std::any_of(pointers.begin(), pointers.end(), [candidate](const Pointer& p) {
      return p.fingerId == candidate;
    });
    if (!taken) return candidate;
  }
}

// Once one event of a pointer waits, its later ones must wait too, or an Up could overtake the
// Move before it.
bool HasDeferred(int64_t pointerId) {
  const auto& deferred = State().pointerDeferred;
  return std::any_of(deferred.begin(), deferred.end(),
                     [pointerId](const PointerEvent& e) { return e.pointerId == pointerId; });
}

// Applies one queued pointer event; false when it must wait for the next
// snapshot (the pointer already changed phase in this one).
bool ApplyPointer(const PointerEvent& event, double now) {
  InputState& s = State();
  if (HasDeferred(event.pointerId)) return false;
  Pointer* pointer = FindOpen(event.pointerId);
  // An open pointer marked changed has just begun. For Down, Move, Up in one frame, this snapshot
  // shows Began at the press position, and the next applies the Move and the Up together.
  if (pointer && pointer->changed) return false;
  switch (event.kind) {
    case PointerEventKind::Down: {
      // A second Down for a finger that is already open only moves it; no new touch starts.
      if (pointer) {
        pointer->position = event.position;
        return true;
      }
      // With multi-touch off the platform follows the first finger only; the
      // others' later events find no pointer and fall away.
      if (!s.multiTouch && std::any_of(s.pointers.begin(), s.pointers.end(),
                                       [](const Pointer& p) { return p.open; }))
        return true;
      Pointer fresh;
      fresh.pointerId = event.pointerId;
      fresh.fingerId = LowestFreeFingerId();
      fresh.position = fresh.shownPosition = event.position;
      fresh.phase = TouchPhase::Began;
      fresh.changed = true;
      fresh.lastChangeTime = now;
      // Time and distance run from the last lift to this press. After a first tap lifted at 1.0 s,
      // a press nearby at 1.2 s counts as tap 2, while one at 1.4 s starts again at 1.
      const bool repeat = now - s.lastTapTime <= kMultiTapSeconds &&
                          Vector2::Distance(event.position, s.lastTapPosition) <= kMultiTapPixels;
      fresh.tapCount = repeat ? s.lastTapCount + 1 : 1;
      s.pointers.push_back(fresh);
      return true;
    }
    case PointerEventKind::Move:
      if (pointer) pointer->position = event.position;
      return true;
    case PointerEventKind::Up:
    case PointerEventKind::Cancel:
      // Covers fingers that were ignored while multi-touch was off, and a mouse release that had
      // no simulated finger.
      if (!pointer) return true;
      if (event.kind == PointerEventKind::Up) {
        pointer->position = event.position;
        pointer->phase = TouchPhase::Ended;
        // Only a real lift is remembered as a tap; a cancelled touch leaves the earlier tap data
        // as it was.
        s.lastTapTime = now;
        s.lastTapPosition = event.position;
        s.lastTapCount = pointer->tapCount;
      } else {
        pointer->phase = TouchPhase::Canceled;
      }
      pointer->open = false;
      pointer->changed = true;
      return true;
  }
  return true;
}

// Works in a fixed order: drop the ended pointers, save the old positions, replay the queue, then
// rebuild the touch list from the result.
void BuildPointers(double now) {
  InputState& s = State();
  // A pointer closes only while a snapshot is built, and that snapshot shows
  // its end; by the next one it is gone and its finger id is free again.
  std::erase_if(s.pointers, [](const Pointer& p) { return !p.open; });
  // Saving the position before any event is applied makes the later delta cover exactly this
  // frame's movement.
  for (Pointer& p : s.pointers) {
    p.changed = false;
    p.shownPosition = p.position;
  }

  // Must be empty before the loop, because ApplyPointer consults it through HasDeferred while the
  // loop fills it.
  s.pointerDeferred.clear();
  for (const PointerEvent& event : s.pointerQueue) {
    if (!ApplyPointer(event, now)) s.pointerDeferred.push_back(event);
  }
  // The waiting events become the start of the next queue, ahead of anything that arrives later.
  std::swap(s.pointerQueue, s.pointerDeferred);
  s.pointerDeferred.clear();

  s.touches.clear();
  for (Pointer& p : s.pointers) {
    Touch touch;
    touch.fingerId = p.fingerId;
    touch.position = p.position;
    touch.tapCount = p.tapCount;
    // A new touch leaves its delta fields as Touch constructs them, since there is no earlier
    // snapshot to compare with.
    if (p.changed && p.open) {
      touch.phase = TouchPhase::Began;
    } else if (!p.open && p.changed) {
      touch.phase = p.phase;
      touch.deltaPosition = p.position - p.shownPosition;
    } else {
      const bool moved = p.position != p.shownPosition;
      touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
      touch.deltaPosition = p.position - p.shownPosition;
      // Counts from the start of the touch or its last movement, so it grows while the finger
      // rests. After a move at 1.00 s, still frames at 1.02 and 1.04 report about 0.02 and 0.04.
      touch.deltaTime = static_cast<float>(now - p.lastChangeTime);
      // Updated only after deltaTime is computed; the other way round, a moving finger would
      // report 0.
      if (moved) p.lastChangeTime = now;
    }
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
      touch.deltaTime = static_cast<float>(now - p.lastChangeTime);
    s.touches.push_back(touch);
  }
}

// Keys, mouse buttons and merged pad buttons share one slot array, so the same rule of one change
// per snapshot serves all three.
void BuildDigital() {
  InputState& s = State();
  for (Digital& d : s.digital) {
    // These flags last one snapshot; held carries over.
    d.down = d.up = d.changed = d.hasDeferred = false;
  }
  s.digitalDeferred.clear();
  for (const DigitalEvent& event : s.digitalQueue) {
    // The index is not checked here. The methods that queue events keep the slot in range.
    Digital& d = s.digital[static_cast<size_t>(event.slot)];
    // For press, release, press in one frame, the first press shows now, the release in the next
    // snapshot and the second press in the one after.
    if (d.changed || d.hasDeferred) {
      d.hasDeferred = true;
      s.digitalDeferred.push_back(event);
      continue;
    }
    // A repeated press of a held key ends here without using up the slot's one change.
    if (d.held == event.down) continue;
    d.held = event.down;
    d.down = event.down;
    d.up = !event.down;
    d.changed = true;
  }
  std::swap(s.digitalQueue, s.digitalDeferred);
  s.digitalDeferred.clear();
}

input_detail::Pad* FindPad(int64_t padId) {
  for (input_detail::Pad& pad : State().pads) {
    if (pad.padId == padId) return &pad;
  }
  return nullptr;
}

// Adds an unknown pad with nothing held and all axes at rest. The reference holds only until a pad
// is added or removed, because the pads live in a vector.
input_detail::Pad& PadOf(int64_t padId) {
  if (input_detail::Pad* pad = FindPad(padId)) return *pad;
  State().pads.push_back({padId, {}, {}});
  return State().pads.back();
}

bool AnyPadHolds(int button) {
  for (const input_detail::Pad& pad : State().pads) {
    if (pad.held[static_cast<size_t>(button)]) return true;
  }
  return false;
}

// A pad button's merged slot changes only when the first pad takes it or the
// last one lets go, so two pads holding South read as one held South.
void SetPadButton(input_detail::Pad& pad, int button, bool down) {
  // Taken before the write so that the comparison finds the edge. If pads A and B both hold South,
  // A letting go queues nothing, and B letting go after it queues the release.
  const bool before = AnyPadHolds(button);
  pad.held[static_cast<size_t>(button)] = down;
  const bool after = AnyPadHolds(button);
  if (before != after) QueueDigital(input_detail::kPadSlotBase + button, after);
}

// For each axis the value furthest from rest wins and keeps its sign, so 0.3 and -0.8 give -0.8.
// On a tie the earlier pad wins, and with no pads the axis reads 0. Axes are not queued, so only
// the latest value before EndFrame shows.
void BuildPadAxes() {
  InputState& s = State();
  s.padCount = static_cast<int>(s.pads.size());
  for (int axis = 0; axis < input_detail::kPadAxes; ++axis) {
    float kept = 0;
    for (const input_detail::Pad& pad : s.pads) {
      const float value = pad.axes[static_cast<size_t>(axis)];
      if (std::fabs(value) > std::fabs(kept)) kept = value;
    }
    s.padAxes[static_cast<size_t>(axis)] = kept;
  }
}

// Keys push the eased axes like a thumb on a stick: towards full in a fifth
// of a second, back to rest a little quicker, and through rest at once when
// the other way is pressed, so a change of mind never waits.
constexpr float kKeyAxisRise = 5.0f;
// Rates are in units per second: full to rest takes 1 / 8 = 0.125 s, against 1 / 5 = 0.2 s for the
// rise.
constexpr float kKeyAxisFall = 8.0f;
// Caps the time one snapshot may ease over, so after a long stall a pressed key moves the axis by
// 5 * 0.1 = 0.5 at most.
constexpr double kKeyAxisLongestStep = 0.1;

float EaseKeyAxis(float value, float target, float dt) {
  // At 0.6 with the target at -1, the value restarts from 0, and a step of 0.02 s then gives -0.1.
  if (target != 0 && value * target < 0) value = 0;
  const float rate = target == 0 ? kKeyAxisFall : kKeyAxisRise;
  const float step = rate * dt;
  // Landing on the target when it is within one step prevents overshooting and swinging around it.
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

bool KeyHeld(KeyCode key) { return State().digital[static_cast<size_t>(key)].held; }

void BuildKeyAxes(double now) {
  input_detail::KeyAxes& axes = State().keyAxes;
  // A negative lastTime marks the first snapshot, which eases by nothing.
  const double elapsed = axes.lastTime < 0 ? 0 : now - axes.lastTime;
  const float dt = static_cast<float>(std::clamp(elapsed, 0.0, kKeyAxisLongestStep));
  axes.lastTime = now;
  // Opposite keys cancel to 0, and holding both the arrow and the letter for one side still gives
  // 1, not 2.
  const float right = static_cast<float>(KeyHeld(KeyCode::RightArrow) || KeyHeld(KeyCode::D)) -
                      static_cast<float>(KeyHeld(KeyCode::LeftArrow) || KeyHeld(KeyCode::A));
  const float up = static_cast<float>(KeyHeld(KeyCode::UpArrow) || KeyHeld(KeyCode::W)) -
                   static_cast<float>(KeyHeld(KeyCode::DownArrow) || KeyHeld(KeyCode::S));
  axes.horizontal = EaseKeyAxis(axes.horizontal, right, dt);
  axes.vertical = EaseKeyAxis(axes.vertical, up, dt);
}

}  // namespace

void InputFeed::BeginFrame() { ScriptedInput::Pump(); }

void InputFeed::EndFrame() {
  InputState& s = State();
  const double now = Time::unscaledTime();
  BuildPointers(now);
  BuildDigital();
  BuildPadAxes();
  // Has to follow BuildDigital, because it reads the held flags that step has just updated.
  BuildKeyAxes(now);
  // Published only here, so the position Input reads stays fixed for the frame while the feed's
  // own copy follows each event.
  s.mousePosition = s.feedMousePosition;
  // The text collected since the last snapshot becomes visible for this one only; the swap hands
  // the old text back to be cleared.
  s.textShown.swap(s.textPending);
  s.textPending.clear();
}

// The flip uses the native height and comes before scaling. With a native size of 1080 x 1920
// rendered at 540 x 960, window pixel (100, 200) becomes (50, (1920 - 200) * 0.5) = (50, 860).
Vector2 InputFeed::WindowToRendered(Vector2 windowPixel) {
  const float nativeW = static_cast<float>(std::max(1, Screen::nativeWidth()));
  const float nativeH = static_cast<float>(std::max(1, Screen::nativeHeight()));
  const float sx = static_cast<float>(Screen::width()) / nativeW;
  const float sy = static_cast<float>(Screen::height()) / nativeH;
  return {windowPixel.x * sx, (nativeH - windowPixel.y) * sy};
}

void InputFeed::PointerDown(int64_t pointerId, Vector2 windowPixel) {
  PointerDownRendered(pointerId, WindowToRendered(windowPixel));
}
void InputFeed::PointerMove(int64_t pointerId, Vector2 windowPixel) {
  PointerMoveRendered(pointerId, WindowToRendered(windowPixel));
}
void InputFeed::PointerUp(int64_t pointerId, Vector2 windowPixel) {
  PointerUpRendered(pointerId, WindowToRendered(windowPixel));
}
// Carries no position; the touch is cancelled where it last was.
void InputFeed::PointerCancel(int64_t pointerId) {
  QueuePointer(PointerEventKind::Cancel, pointerId, {});
}

void InputFeed::PointerDownRendered(int64_t pointerId, Vector2 renderPixel) {
  QueuePointer(PointerEventKind::Down, pointerId, renderPixel);
}
void InputFeed::PointerMoveRendered(int64_t pointerId, Vector2 renderPixel) {
  QueuePointer(PointerEventKind::Move, pointerId, renderPixel);
}
void InputFeed::PointerUpRendered(int64_t pointerId, Vector2 renderPixel) {
  QueuePointer(PointerEventKind::Up, pointerId, renderPixel);
}

void InputFeed::MouseButton(int button, bool down) {
  if (button < 0 || button >= input_detail::kMouseButtons) return;
  InputState& s = State();
  // Drops repeats, so each press sends a single Down to the simulated finger.
  if (s.feedMouseHeld[static_cast<size_t>(button)] == down) return;
  s.feedMouseHeld[static_cast<size_t>(button)] = down;
  QueueDigital(input_detail::kKeySlots + button, down);
  // The release always goes out, so switching the simulation off while the
  // button is held cannot leave a finger down for ever.
  if (button == 0 && (Input::simulateTouchWithMouse || !down)) {
    QueuePointer(down ? PointerEventKind::Down : PointerEventKind::Up,
                 input_detail::kMousePointerId, s.feedMousePosition);
  }
}

void InputFeed::MouseMove(Vector2 windowPixel) { MouseMoveRendered(WindowToRendered(windowPixel)); }

// The position is kept even with no button held, since the next press uses it. The simulated
// finger moves only while the left button is down, as a touch has no hover.
void InputFeed::MouseMoveRendered(Vector2 renderPixel) {
  InputState& s = State();
  s.feedMousePosition = renderPixel;
  if (s.feedMouseHeld[0] && Input::simulateTouchWithMouse)
    QueuePointer(PointerEventKind::Move, input_detail::kMousePointerId, renderPixel);
}

// Keycodes without a match become KeyCode::None, which KeyCodeEvent drops.
void InputFeed::Key(int sdlKeycode, bool down) { KeyCodeEvent(KeyCodeFromSdl(sdlKeycode), down); }

void InputFeed::KeyCodeEvent(KeyCode key, bool down) {
  const int slot = static_cast<int>(key);
  if (slot <= 0 || slot >= input_detail::kKeySlots) return;
  QueueDigital(slot, down);
}

void InputFeed::Text(const std::string& utf8) { State().textPending += utf8; }

void InputFeed::PadConnected(int64_t padId) { PadOf(padId); }

void InputFeed::PadDisconnected(int64_t padId) {
  input_detail::Pad* pad = FindPad(padId);
  if (!pad) return;
  // Buttons must be released while the pad is still listed. SetPadButton then sees whether another
  // pad holds the same button; erasing first would leave the merged slot held.
  for (int button = 0; button < input_detail::kPadButtons; ++button)
    SetPadButton(*pad, button, false);
  std::erase_if(State().pads, [padId](const input_detail::Pad& p) { return p.padId == padId; });
}

void InputFeed::PadButtonEvent(int64_t padId, PadButton button, bool down) {
  const int index = static_cast<int>(button);
  if (index < 0 || index >= input_detail::kPadButtons) return;
  SetPadButton(PadOf(padId), index, down);
}

void InputFeed::PadAxisEvent(int64_t padId, PadAxis axis, float value) {
  const int index = static_cast<int>(axis);
  if (index < 0 || index >= input_detail::kPadAxes) return;
  // Must come before the clamp, which would let NaN through. Infinities also read as rest, not as
  // full deflection.
  if (!std::isfinite(value)) value = 0;
  PadOf(padId).axes[static_cast<size_t>(index)] = std::clamp(value, -1.0f, 1.0f);
}

namespace {
// Fingers, keys and typed text left over from the last run go with each engine reset.
const StaticResetRegistration kResetInputFeed(&InputFeed::Reset);
}  // namespace

void InputFeed::Reset() {
  // Goes first because clearing the script queues cancels and releases through the feed; the lines
  // below then wipe those too.
  ScriptedInput::Clear();
  InputState& s = State();
  s.pointers.clear();
  s.pointerQueue.clear();
  s.pointerDeferred.clear();
  s.digitalQueue.clear();
  s.digitalDeferred.clear();
  s.digital = {};
  s.touches.clear();
  s.feedMousePosition = s.mousePosition = Vector2::zero();
  s.feedMouseHeld = {};
  s.textPending.clear();
  s.textShown.clear();
  s.pads.clear();
  s.padAxes = {};
  s.padCount = 0;
  s.keyAxes = {};
  s.multiTouch = true;
  s.textInputActive = false;
  // So far back that the first press after a reset cannot count as a repeat.
  s.lastTapTime = -1e9;
  s.lastTapCount = 0;
  Input::simulateTouchWithMouse = true;
}

namespace {
// Code-driven fingers take ids far above anything SDL hands out.
int64_t nextVirtualPointerId = int64_t{1} << 48;
}  // namespace

// The counter does not restart on Reset, so a finger that outlives a reset cannot share its id
// with a later one.
VirtualFinger::VirtualFinger() : pointerId_(nextVirtualPointerId++) {}

// Without this lift, the feed would show the finger as held after its owner is gone.
VirtualFinger::~VirtualFinger() {
  if (down_) InputFeed::PointerUpRendered(pointerId_, position_);
}

void VirtualFinger::Down(Vector2 renderPixel) {
  position_ = renderPixel;
  down_ = true;
  InputFeed::PointerDownRendered(pointerId_, renderPixel);
}

// While the finger is up, only the remembered position changes and no event is sent.
void VirtualFinger::Move(Vector2 renderPixel) {
  position_ = renderPixel;
  if (down_) InputFeed::PointerMoveRendered(pointerId_, renderPixel);
}

void VirtualFinger::Up() { Up(position_); }

void VirtualFinger::Up(Vector2 renderPixel) {
  position_ = renderPixel;
  if (!down_) return;
  down_ = false;
  InputFeed::PointerUpRendered(pointerId_, renderPixel);
}

void VirtualFinger::Cancel() {
  if (!down_) return;
  down_ = false;
  InputFeed::PointerCancel(pointerId_);
}

}  // namespace engine
