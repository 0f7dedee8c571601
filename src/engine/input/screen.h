#pragma once

#include <cstdint>

#include "engine/math/rect.h"

namespace engine {

/// Facts about the screen. The native size is the window's (or phone's)
/// pixel size; the rendered resolution is what the game draws at and what
/// every screen position (touches, interface) is measured in. They are equal
/// until SetResolution asks for another render size.
class Screen {
 public:
  /// Rendered resolution.
  static int width();
  static int height();
  static int nativeWidth();
  static int nativeHeight();
  /// Dots per inch of the native screen: the --dpi override when given,
  /// else what the host reported, else 0 (unknown). A lower render
  /// resolution does not change it.
  static float dpi();
  /// The area free of notches and rounded corners, in rendered pixels, y up.
  static Rect safeArea();
  /// Asks for a render size; the native size and the dpi stay.
  static void SetResolution(int width, int height, bool fullScreen);
  static bool fullScreen();
  static void SetFullScreen(bool fullScreen);
  /// Frames per second the host paces to; −1 leaves it to the platform.
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  /// Grows whenever a size, the full-screen flag or the frame rate changes,
  /// so the host and the canvases can follow.
  static uint64_t changeStamp();

  // The host's side.
  static void SetNativeSize(int width, int height);
  static void SetDpi(float dotsPerInch);
  /// The --dpi flag: a positive value wins over the host's; 0 clears it.
  static void SetDpiOverride(float dotsPerInch);
  /// In native pixels, y up. An empty rect means the whole screen.
  static void SetNativeSafeArea(Rect area);

  /// Headless defaults: 540 x 960, dpi unknown, no override (tests).
  static void Reset();
};

}  // namespace engine
