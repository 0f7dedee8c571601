#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// What the platform adds to each frame: events before, drawing after.
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  /// Step 1: platform events into the input snapshot; may ask to quit.
  virtual void PollEvents() {}
  /// Step 6: draw the frame (3D, interface, overlay).
  virtual void Render() {}
  /// The phone's "back to the home screen": the window steps aside and the
  /// game goes on in the background. Hosts without a window ignore it.
  virtual void MoveToBackground() {}
};

struct RunOptions {
  /// Stop after this many frames; negative runs until quit.
  int64_t maxFrames = -1;
  /// A fixed frame time in seconds (headless and reproducible runs); 0 uses
  /// the wall clock between frames.
  double fixedFrameTime = 0;
  /// Called just before the last of `maxFrames` frames (a host that must
  /// read that frame while it is drawn asks for it here).
  std::function<void()> beforeLastFrame;
};

/// The main loop: one frame in the house order, or frames until quit.
class Engine {
 public:
  static void SetHost(FrameHost* host);
  static FrameHost* host();
  /// Runs one whole frame with this much unscaled time since the last.
  static void Frame(float unscaledDelta);
  /// Returns the number of frames run.
  static int64_t Run(const RunOptions& options);
  static void Quit();
  static bool quitRequested();
  static void SetApplicationPaused(bool paused);
  /// Sends the application to the background without closing it (the
  /// host's MoveToBackground; nothing without a host).
  static void MoveTaskToBack();
  static bool applicationPaused();
  /// Clears the scene, time, queued calls and the quit request (tests).
  static void Reset();
};

}  // namespace engine
