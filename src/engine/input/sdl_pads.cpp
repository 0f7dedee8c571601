/*
 * Turns SDL game controller events into calls on the input feed and keeps a list of the
 * controllers it has opened. Handle routes each event: device events go to Connect and Disconnect,
 * which open or close a handle and tell the feed, while button and axis events are translated by
 * ButtonOf and AxisOf and fed under SDL's instance id. Open starts the subsystem, and Close
 * releases the handles and then stops it. The list and the flag are shared without a lock, so
 * calls must not overlap across threads.
 */
#include "engine/input/sdl_pads.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input_feed.h"

namespace engine {
namespace {

// The entry owns its handle, which Disconnect or Close closes once. The id is SDL's instance id,
// the one later events carry.
struct OpenPad {
  SDL_JoystickID id = -1;
  SDL_GameController* controller = nullptr;
};

// Pairs init with quit: SDL counts subsystem users, so a second Open must not add a count that
// Close would not give back.
bool subsystemOpen = false;
std::vector<OpenPad> openPads;

bool ButtonOf(Uint8 sdlButton, PadButton* out) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      *out = PadButton::South;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      *out = PadButton::East;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      *out = PadButton::West;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      *out = PadButton::North;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      *out = PadButton::Back;
      return true;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      *out = PadButton::Guide;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      *out = PadButton::Start;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      *out = PadButton::LeftStick;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      *out = PadButton::RightStick;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      *out = PadButton::LeftShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      *out = PadButton::RightShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      *out = PadButton::DPadUp;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      *out = PadButton::DPadDown;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      *out = PadButton::DPadLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      *out = PadButton::DPadRight;
      return true;
    default:
      return false;
  }
}

bool AxisOf(Uint8 sdlAxis, PadAxis* out, float* sign) {
  *sign = 1;
  switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      *out = PadAxis::LeftX;
      return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
      // SDL's y grows downwards; ours grows up, like the screen's.
      *out = PadAxis::LeftY;
      *sign = -1;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      *out = PadAxis::RightX;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      *out = PadAxis::RightY;
      *sign = -1;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      *out = PadAxis::LeftTrigger;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      *out = PadAxis::RightTrigger;
      return true;
    default:
      return false;
  }
}

// An added event carries a device index, which can shift as devices come and go, so the pad is
// stored under its instance id instead.
void Connect(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning(std::string("SdlPads : Connect : cannot open controller: ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // Opening a controller that is already open makes SDL raise a reference count, so the close here
  // gives back just that extra reference and the listed handle stays usable.
  if (std::any_of(openPads.begin(), openPads.end(),
                  [id](const OpenPad& pad) { return pad.id == id; })) {
    SDL_GameControllerClose(controller);
    return;
  }
  openPads.push_back({id, controller});
  InputFeed::PadConnected(id);
  const char* name = SDL_GameControllerName(controller);
  Log::Info(std::string("SdlPads : Connect : ") + (name ? name : "a game controller"));
}

void Disconnect(SDL_JoystickID id) {
  auto it = std::find_if(openPads.begin(), openPads.end(),
                         [id](const OpenPad& pad) { return pad.id == id; });
  // A removal can name a pad that never reached the list, for example one that Connect failed to
  // open.
  if (it == openPads.end()) return;
  SDL_GameControllerClose(it->controller);
  openPads.erase(it);
  InputFeed::PadDisconnected(id);
  Log::Info("SdlPads : Disconnect : a game controller went away");
}

}  // namespace

void SdlPads::Open() {
  if (subsystemOpen) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Info(std::string("SdlPads : Open : no game controller support: ") + SDL_GetError());
    return;
  }
  subsystemOpen = true;
  // Pads plugged in before the start are announced as added by SDL's first
  // event poll, so nothing is opened here.
}

// Handles are closed while the subsystem is still up. A second call finds an empty list and a
// false flag, and does nothing.
void SdlPads::Close() {
  for (const OpenPad& pad : openPads) {
    SDL_GameControllerClose(pad.controller);
    InputFeed::PadDisconnected(pad.id);
  }
  openPads.clear();
  if (subsystemOpen) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  subsystemOpen = false;
}

bool SdlPads::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Connect(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Disconnect(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      PadButton button;
      // A button without a mapping is not fed, but the event still counts as handled because it
      // came from a controller.
      if (ButtonOf(event.cbutton.button, &button))
        InputFeed::PadButtonEvent(event.cbutton.which, button,
                                  event.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      PadAxis axis;
      float sign = 1;
      // With the sign flipped, a left stick at raw y -32768 is fed as about 1.00003, so the upper
      // end can be overshot too.
      if (AxisOf(event.caxis.axis, &axis, &sign)) {
        // -32768..32767: the most negative value reads as a little beyond -1
        // and is clamped by the feed.
        InputFeed::PadAxisEvent(event.caxis.which, axis,
                                sign * static_cast<float>(event.caxis.value) / 32767.0f);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
