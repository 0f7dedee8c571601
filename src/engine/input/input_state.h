#pragma once

// The state Input reads and InputFeed writes; private to the input folder.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace engine::input_detail {

constexpr int kMouseButtons = 3;
constexpr int kKeySlots = static_cast<int>(KeyCode::Count);
constexpr int kPadButtons = static_cast<int>(PadButton::Count);
constexpr int kPadAxes = static_cast<int>(PadAxis::Count);
/// Keys first, then the mouse buttons, then the pads' buttons (merged).
constexpr int kPadSlotBase = kKeySlots + kMouseButtons;
constexpr int kDigitalSlots = kPadSlotBase + kPadButtons;
constexpr int64_t kMousePointerId = -1;

struct Digital {
  bool held = false;
  bool down = false;
  bool up = false;
  // Changed in the snapshot being built; a second change waits a frame.
  bool changed = false;
  bool hasDeferred = false;
};

struct DigitalEvent {
  int slot = 0;
  bool down = false;
};

enum class PointerEventKind { Down, Move, Up, Cancel };

struct PointerEvent {
  PointerEventKind kind = PointerEventKind::Move;
  int64_t pointerId = 0;
  Vector2 position;
};

struct Pointer {
  int64_t pointerId = 0;
  int fingerId = 0;
  Vector2 position;
  Vector2 shownPosition;
  TouchPhase phase = TouchPhase::Began;
  // False once it went up or was cancelled: its id may be reused by a new pointer.
  bool open = true;
  bool changed = false;
  double lastChangeTime = 0;
  int tapCount = 1;
};

/// One game controller as the feed last heard it.
struct Pad {
  int64_t padId = 0;
  std::array<bool, kPadButtons> held{};
  std::array<float, kPadAxes> axes{};
};

/// The keyboard's eased axes ("Horizontal", "Vertical").
struct KeyAxes {
  float horizontal = 0;
  float vertical = 0;
  double lastTime = -1;
};

struct InputState {
  InputState();

  std::vector<Pointer> pointers;
  std::vector<PointerEvent> pointerQueue;
  std::vector<PointerEvent> pointerDeferred;
  std::vector<DigitalEvent> digitalQueue;
  std::vector<DigitalEvent> digitalDeferred;
  std::array<Digital, kDigitalSlots> digital{};
  std::vector<Touch> touches;

  Vector2 feedMousePosition;
  Vector2 mousePosition;
  std::array<bool, kMouseButtons> feedMouseHeld{};
  std::string textPending;
  std::string textShown;

  std::vector<Pad> pads;
  /// This frame's merged pad axes, built at EndFrame.
  std::array<float, kPadAxes> padAxes{};
  int padCount = 0;
  KeyAxes keyAxes;

  bool multiTouch = true;
  bool textInputActive = false;

  double lastTapTime = -1e9;
  Vector2 lastTapPosition;
  int lastTapCount = 0;
};

InputState& State();

}  // namespace engine::input_detail
