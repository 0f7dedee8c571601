#pragma once

union SDL_Event;

namespace engine {

/// Game controllers through SDL's controller layer, for the window host:
/// pads plugged in before or during the run are opened as SDL announces
/// them, and their buttons and sticks go to the input feed. Without the
/// controller subsystem (a machine with no joystick support) the game
/// simply has no pads.
class SdlPads {
 public:
  static void Open();
  static void Close();
  /// True when the event was a controller's and has been handled.
  static bool Handle(const SDL_Event& event);
};

}  // namespace engine
