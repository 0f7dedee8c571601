#pragma once

#include <cstdint>
#include <string>

#include "engine/input/input.h"
#include "engine/math/vector2.h"

namespace engine {

/// The platform side of Input. The window host calls BeginFrame, then the
/// events of the frame in the order SDL gave them, then EndFrame, all inside
/// its PollEvents. Window pixels have y down, in the units of the native size
/// given to Screen::SetNativeSize; they are turned into rendered pixels with
/// y up here.
///
/// Events may also arrive between frames (tests, the autopilot finger): they
/// queue until the next EndFrame. A finger or button changes state at most
/// once per snapshot, so a press and release within one frame still shows a
/// down frame, then an up frame.
class InputFeed {
 public:
  /// Starts a frame: replays the scripted events that are due (ScriptedInput).
  static void BeginFrame();
  /// Builds the snapshot Input reads for the rest of the frame.
  static void EndFrame();

  /// A touch pointer (an SDL finger id, or any id of the caller's; −1 is the
  /// mouse and is reserved).
  static void PointerDown(int64_t pointerId, Vector2 windowPixel);
  static void PointerMove(int64_t pointerId, Vector2 windowPixel);
  static void PointerUp(int64_t pointerId, Vector2 windowPixel);
  static void PointerCancel(int64_t pointerId);

  /// The same in rendered pixels, y up (scripts, tests, the bot finger).
  static void PointerDownRendered(int64_t pointerId, Vector2 renderPixel);
  static void PointerMoveRendered(int64_t pointerId, Vector2 renderPixel);
  static void PointerUpRendered(int64_t pointerId, Vector2 renderPixel);

  /// Mouse buttons: 0 left, 1 right, 2 middle. Call MouseMove with the
  /// event's position first: the press happens where the mouse is.
  static void MouseButton(int button, bool down);
  static void MouseMove(Vector2 windowPixel);
  static void MouseMoveRendered(Vector2 renderPixel);

  /// An SDL keycode going down (key repeats are ignored) or up.
  static void Key(int sdlKeycode, bool down);
  /// The same by our own key code (scripts, tests).
  static void KeyCodeEvent(KeyCode key, bool down);
  /// Text typed (SDL_TEXTINPUT), UTF-8.
  static void Text(const std::string& utf8);

  /// Game controllers, by an id of the caller's (SDL's joystick instance id,
  /// or a script's). A pad that sends an input before it was announced is
  /// connected then; a disconnected pad lets go of all it held.
  static void PadConnected(int64_t padId);
  static void PadDisconnected(int64_t padId);
  static void PadButtonEvent(int64_t padId, PadButton button, bool down);
  /// -1 to 1, y up; values beyond are clamped, NaN reads as 0.
  static void PadAxisEvent(int64_t padId, PadAxis axis, float value);

  /// Rendered pixels of a window pixel, with the current sizes.
  static Vector2 WindowToRendered(Vector2 windowPixel);
  /// Back to a fresh start: no fingers, keys or queued events (tests).
  static void Reset();
};

/// A finger driven by code, in rendered pixels with y up: tests and the
/// autopilot finger. Each finger has its own pointer id, so several can be
/// down at once. The finger lifts when destroyed.
class VirtualFinger {
 public:
  VirtualFinger();
  ~VirtualFinger();
  VirtualFinger(const VirtualFinger&) = delete;
  VirtualFinger& operator=(const VirtualFinger&) = delete;

  void Down(Vector2 renderPixel);
  void Move(Vector2 renderPixel);
  void Up();
  void Up(Vector2 renderPixel);
  void Cancel();
  bool isDown() const { return down_; }
  Vector2 position() const { return position_; }
  int64_t pointerId() const { return pointerId_; }

 private:
  int64_t pointerId_;
  Vector2 position_;
  bool down_ = false;
};

}  // namespace engine
