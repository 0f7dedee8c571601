#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/vector2.h"

namespace engine {

/// Where a finger is in its life. A finger shows Began for exactly one
/// frame, then Moved or Stationary while held, then Ended (or Canceled) for
/// exactly one frame before it disappears.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger in this frame's snapshot. Positions are pixels of the rendered
/// resolution, x to the right and y up.
struct Touch {
  /// Small and reusable: the lowest id no other finger holds.
  int fingerId = 0;
  Vector2 position;
  /// Movement since the previous frame's snapshot (zero in the Began frame).
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  /// Unscaled seconds since this finger last began or moved.
  float deltaTime = 0;
  /// 1 for a fresh tap, 2 and more for quick repeated taps at one place.
  int tapCount = 1;
};

/// The keys the game and the interface read. SDL keycodes outside this set
/// read as None and are ignored.
enum class KeyCode : int {
  None = 0,
  Escape,
  /// The phone's back key arrives as Escape, as the game expects.
  Back = Escape,
  Space,
  Return,
  Backspace,
  Tab,
  Delete,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  Home,
  End,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

/// Maps an SDL keycode (SDL_Keycode value) to ours; None when unknown.
KeyCode KeyCodeFromSdl(int sdlKeycode);
/// The name data and scripts use for a key ("LeftArrow", "Space", "A", "Alpha1", "F3").
const char* KeyCodeName(KeyCode key);
/// A key by its name, also "Left", "Right", "Up", "Down", "Enter" and "0".."9";
/// None when unknown.
KeyCode KeyCodeFromName(std::string_view name);

/// The buttons of a game controller, named by where they sit, so a layout
/// with other letters on its face still reads the same.
enum class PadButton : int {
  South,
  East,
  West,
  North,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};

/// The analogue axes of a game controller, -1 to 1 (triggers 0 to 1). The
/// stick's y is positive pushed up, like the screen's y.
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

const char* PadButtonName(PadButton button);
/// False when the name is not a pad button's.
bool PadButtonFromName(std::string_view name, PadButton* out);
const char* PadAxisName(PadAxis axis);
bool PadAxisFromName(std::string_view name, PadAxis* out);

/// This frame's input, as built by InputFeed::EndFrame during the platform
/// step of the frame. Everything reads the same snapshot all frame long.
class Input {
 public:
  static int touchCount();
  /// The touch at `index` (0 .. touchCount()-1); an empty Ended touch when
  /// out of range.
  static Touch GetTouch(int index);
  /// The first touch with this finger id in snapshot order; false when none.
  static bool TryGetTouchByFingerId(int fingerId, Touch* out);

  /// The platform can follow several fingers at once (on by default).
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
  /// The left mouse button also reads as a finger (on by default), so the
  /// desktop build plays with the mouse exactly as a phone with one finger.
  static inline bool simulateTouchWithMouse = true;

  /// Mouse buttons: 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Rendered pixels, y up.
  static Vector2 mousePosition();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();

  /// Game controllers plugged in now (any number; their inputs are merged).
  static int connectedPadCount();
  static bool GetPadButton(PadButton button);
  static bool GetPadButtonDown(PadButton button);
  static bool GetPadButtonUp(PadButton button);
  /// Of all pads, the value of largest magnitude; 0 without a pad.
  static float GetPadAxis(PadAxis axis);

  /// Named inputs, as input mappings in scene data name them. Buttons are the
  /// pad buttons by name ("South", "Back", "DPadLeft", ...). Axes are the pad
  /// axes by name ("LeftX", "LeftY", ...), "DPadX" and "DPadY" (-1, 0 or 1),
  /// and "Horizontal" and "Vertical": the arrow keys and WASD eased towards
  /// full over a fifth of a second, like a stick pushed by a thumb. An
  /// unknown name reads as not held and 0.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static float GetAxis(std::string_view name);
  static bool IsButtonName(std::string_view name);
  static bool IsAxisName(std::string_view name);

  /// UTF-8 text typed during this frame (for text fields).
  static const std::string& inputString();
  /// Text fields ask for the on-screen keyboard and text events through
  /// this; the window host polls it and starts or stops SDL text input.
  static bool textInputActive();
  static void SetTextInputActive(bool active);
};

}  // namespace engine
