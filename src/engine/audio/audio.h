#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"

namespace engine {

struct AudioOptions {
  /// The device's sample rate, and the mixer's.
  int sampleRate = 44100;
  /// True: the device's thread pulls the mix as it plays (a window). False:
  /// every frame mixes exactly the frame's time on the main thread, so a
  /// headless run with a fixed frame time mixes the same samples each time
  /// and can write them to a file; the device, if any, is fed silence.
  bool deviceDriven = true;
  /// The SDL audio driver to open ("dummy" for headless runs); empty lets
  /// SDL choose (SDL_AUDIODRIVER still applies).
  std::string driver;
};

/// The audio output: one mixer for the whole program, a device opened through
/// SDL2_mixer when there is one, and what was mixed kept for a file when
/// asked. Without a device the game goes on silent after one warning.
class Audio {
 public:
  /// Opens the device on `options.driver`. Returns false, after one warning, when no device opens;
  /// the mixer works all the same.
  static bool Open(const AudioOptions& options);
  static void Close();
  static bool deviceOpen();
  static const char* driverName();

  static AudioMixer& mixer();

  /// The main loop's end of frame: in frame-driven mode mixes this frame's
  /// share of samples (unscaled time, so a paused clock still drains
  /// interface sounds while the listener's pause holds the game's).
  static void EndFrame(float unscaledDelta);

  /// The listener's pause (the game clock stopped): the game's voices hold.
  static void SetPaused(bool paused);
  static bool paused();

  /// Keeps every sample mixed from now on (frame-driven mode only).
  static void StartCapture();
  static const std::vector<float>& captured();
  /// Writes what was captured as 16-bit mono PCM WAV; false with `error`.
  static bool WriteCapture(const std::string& path, std::string* error);

  /// Stops every voice and forgets the sources; the device stays (tests).
  static void Reset();
};

}  // namespace engine
