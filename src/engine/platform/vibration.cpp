/*
 * Plays sequences of rumble pulses on at most one SDL haptic device, with a single state behind
 * all the static calls. Play copies a sequence and starts its first pulse; EndFrame counts that
 * pulse down and starts the next, so a sequence moves on only while EndFrame keeps being called.
 * The timing is the same with no device open, when Play can log the sequence instead.
 */
#include "engine/platform/vibration.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace engine {
namespace {

struct VibrationState {
  // Owned here. While it is set, a reference on SDL's haptic subsystem is held too, and
  // CloseDevice gives up both.
  SDL_Haptic* device = nullptr;
  std::vector<VibrationPulse> sequence;
  // Index of the pulse to start next, one past the pulse being played.
  size_t next = 0;
  /// Seconds left of the pulse being played.
  float remaining = 0;
  int played = 0;
  // The log line of a pulse played without a device, kept so a race's
  // pushes and landings do not allocate one each.
  std::string line;
};

VibrationState& State() {
  // Room for the longest of the haptic patterns, so a pattern played for the
  // first time mid-race (the crown landing on the player) grows nothing.
  static VibrationState state = [] {
    VibrationState fresh;
    fresh.sequence.reserve(32);
    return fresh;
  }();
  return state;
}

void StartPulse(VibrationState& s, const VibrationPulse& pulse) {
  // Set before the device check so that a sequence keeps its pace without a device: 250 ms gives
  // 0.25 s.
  s.remaining = static_cast<float>(pulse.milliseconds) / 1000.0f;
  if (!s.device) return;
  // A pulse of no strength is a pause: any rumble still running is stopped while `remaining` times
  // the gap.
  if (pulse.intensity <= 0) {
    SDL_HapticRumbleStop(s.device);
    return;
  }
  const float strength = pulse.intensity > 1 ? 1.0f : pulse.intensity;
  if (SDL_HapticRumblePlay(s.device, strength, static_cast<Uint32>(pulse.milliseconds)) != 0) {
    Log::Warning(std::string("Vibration : Play : the rumble failed: ") + SDL_GetError());
  }
}

void AppendDescription(std::string& text, const std::vector<VibrationPulse>& pulses) {
  char part[48];
  bool first = true;
  for (const VibrationPulse& p : pulses) {
    std::snprintf(part, sizeof part, "%s%.2f x %d ms", first ? "" : ", ",
                  static_cast<double>(p.intensity), p.milliseconds);
    text += part;
    first = false;
  }
}

const StaticResetRegistration kResetVibration(&Vibration::Reset);

}  // namespace

bool Vibration::OpenDevice() {
  VibrationState& s = State();
  if (s.device) return true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    Log::Info(std::string("Vibration : OpenDevice : no haptics: ") + SDL_GetError());
    return false;
  }
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* device = SDL_HapticOpen(i);
    if (!device) continue;
    if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
      s.device = device;
      Log::Info(std::string("Vibration : OpenDevice : ") + SDL_HapticName(i));
      return true;
    }
    // A device that opened but cannot rumble is closed before the next one is tried, so its handle
    // does not leak.
    SDL_HapticClose(device);
  }
  // Balances the SDL_InitSubSystem above; a later call starts the subsystem afresh.
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  Log::Info("Vibration : OpenDevice : no rumble device; vibrations are logged only");
  return false;
}

void Vibration::CloseDevice() {
  VibrationState& s = State();
  if (!s.device) return;
  SDL_HapticRumbleStop(s.device);
  SDL_HapticClose(s.device);
  s.device = nullptr;
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool Vibration::HasDevice() { return State().device != nullptr; }

void Vibration::Play(const std::string& name, const std::vector<VibrationPulse>& pulses) {
  VibrationState& s = State();
  ++s.played;
  // The level is checked before the text is built, so a line that would be filtered out costs no
  // formatting.
  if (!s.device && Log::MinimumLevel() <= LogLevel::Info) {
    s.line.assign("Vibration : Play : ").append(name).append(" : ");
    AppendDescription(s.line, pulses);
    Log::Info(s.line);
  }
  s.sequence = pulses;
  s.next = 0;
  s.remaining = 0;
  if (s.sequence.empty()) return;
  StartPulse(s, s.sequence[s.next++]);
}

void Vibration::EndFrame(float unscaledDelta) {
  VibrationState& s = State();
  if (s.sequence.empty()) return;
  // Overshoot is not carried over, as StartPulse sets `remaining` anew: with 16 ms frames a 40 ms
  // pulse ends on the third call. One call starts at most one pulse, however long the frame was.
  s.remaining -= unscaledDelta;
  if (s.remaining > 0) return;
  if (s.next < s.sequence.size()) {
    StartPulse(s, s.sequence[s.next++]);
    return;
  }
  if (s.device) SDL_HapticRumbleStop(s.device);
  s.sequence.clear();
  s.next = 0;
}

int Vibration::PlayedCount() { return State().played; }

void Vibration::Reset() {
  VibrationState& s = State();
  if (s.device) SDL_HapticRumbleStop(s.device);
  s.sequence.clear();
  s.next = 0;
  s.remaining = 0;
  s.played = 0;
}

}  // namespace engine
