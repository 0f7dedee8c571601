/*
 * Keeps the window's native size and the size the game renders at, along with density, safe area,
 * full-screen flag and frame rate. All of it sits in one static state behind plain getters and
 * setters. Setters that affect layout or pacing raise changeStamp, which callers compare with the
 * value they last saw.
 */
#include "engine/input/screen.h"

#include <algorithm>

#include "engine/core/static_reset.h"

namespace engine {
namespace {

struct ScreenState {
  int nativeWidth = 540;
  int nativeHeight = 960;
  int width = 540;
  int height = 960;
  // Until the game asks for a render size, rendering follows the window.
  bool resolutionRequested = false;
  float hostDpi = 0;
  float dpiOverride = 0;
  Rect nativeSafeArea;
  bool fullScreen = false;
  int targetFrameRate = -1;
  uint64_t changeStamp = 1;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
int Screen::nativeWidth() { return State().nativeWidth; }
int Screen::nativeHeight() { return State().nativeHeight; }

// The override wins whatever the host reports, and setting it leaves the host's value stored
// underneath.
float Screen::dpi() {
  const ScreenState& s = State();
  if (s.dpiOverride > 0) return s.dpiOverride;
  return s.hostDpi > 0 ? s.hostDpi : 0;
}

// Scales the native area to rendered pixels. With 1080 x 1920 native and 540 x 960 rendered, an
// area of (0, 60, 1080, 1800) becomes (0, 30, 540, 900). An empty area gives the full rendered
// screen.
Rect Screen::safeArea() {
  const ScreenState& s = State();
  const Rect full(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
  if (s.nativeSafeArea.width <= 0 || s.nativeSafeArea.height <= 0 || s.nativeWidth <= 0 ||
      s.nativeHeight <= 0)
    return full;
  const float sx = static_cast<float>(s.width) / static_cast<float>(s.nativeWidth);
  const float sy = static_cast<float>(s.height) / static_cast<float>(s.nativeHeight);
  return {s.nativeSafeArea.x * sx, s.nativeSafeArea.y * sy, s.nativeSafeArea.width * sx,
          s.nativeSafeArea.height * sy};
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  ScreenState& s = State();
  // A zero or negative size would divide every touch conversion by zero.
  s.width = std::max(1, width);
  s.height = std::max(1, height);
  s.resolutionRequested = true;
  s.fullScreen = fullScreen;
  ++s.changeStamp;
}

bool Screen::fullScreen() { return State().fullScreen; }

void Screen::SetFullScreen(bool fullScreen) {
  // Setting the same value again must not raise the stamp, or followers would react to nothing.
  if (State().fullScreen == fullScreen) return;
  State().fullScreen = fullScreen;
  ++State().changeStamp;
}

int Screen::targetFrameRate() { return State().targetFrameRate; }

void Screen::SetTargetFrameRate(int framesPerSecond) {
  // Zero and negative rates all become -1, the one value for no fixed rate.
  State().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
  ++State().changeStamp;
}

uint64_t Screen::changeStamp() { return State().changeStamp; }

void Screen::SetNativeSize(int width, int height) {
  ScreenState& s = State();
  width = std::max(1, width);
  height = std::max(1, height);
  if (s.nativeWidth == width && s.nativeHeight == height) return;
  s.nativeWidth = width;
  s.nativeHeight = height;
  // Once SetResolution has been called, a window resize changes only the native size, and the
  // conversion scale changes with it.
  if (!s.resolutionRequested) {
    s.width = width;
    s.height = height;
  }
  ++s.changeStamp;
}

void Screen::SetDpi(float dotsPerInch) { State().hostDpi = dotsPerInch > 0 ? dotsPerInch : 0; }

void Screen::SetDpiOverride(float dotsPerInch) {
  State().dpiOverride = dotsPerInch > 0 ? dotsPerInch : 0;
}

void Screen::SetNativeSafeArea(Rect area) {
  State().nativeSafeArea = area.Normalized();
  ++State().changeStamp;
}

namespace {
// Sizes, density and safe area set by the last run go with each engine reset.
const StaticResetRegistration kResetScreen(&Screen::Reset);
}  // namespace

void Screen::Reset() {
  // The stamp goes on across the reset. If it fell back to 1, a follower already holding 1 would
  // miss the change; a stamp of 7 becomes 8 instead.
  const uint64_t stamp = State().changeStamp;
  State() = ScreenState{};
  State().changeStamp = stamp + 1;
}

}  // namespace engine
