/*
 * Computes a reduced render size from the native one and applies it once, when the component
 * claims the singleton on waking. The native height is kept, so the scale can later be worked out
 * from the screen's current height.
 */
#include "presentation/screen_resolution.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/input/screen.h"

namespace Stepdash {

SetScreenResolution* SetScreenResolution::Instance() {
  return engine::Singleton<SetScreenResolution>::instance();
}

float SetScreenResolution::DownScalingPercent() {
  const SetScreenResolution* instance = Instance();
  return instance ? instance->EffectiveScreenScaleDown() : 1.0f;
}

float SetScreenResolution::EffectiveScreenScaleDown() const {
  if (!screenResolutionChanged || oldScreenHeight <= 0) return 1.0f;
  // A current height of 1800 against a kept native height of 2400 gives 0.75.
  return static_cast<float>(engine::Screen::height()) / oldScreenHeight;
}

int SetScreenResolution::RenderHeightFor(int nativeHeight) const {
  // At the default settings 2400 gives 1800, 3200 gives 2400 and is cut to 1920, and 600 gives 450
  // and is raised to 480.
  const int scaled = static_cast<int>(percent * static_cast<float>(nativeHeight));
  // The floor wins over the ceiling when a designer sets them crossed.
  return std::max(std::min(scaled, maxScreenHeight), minScreenHeight);
}

int SetScreenResolution::RenderWidthFor(int nativeWidth, int nativeHeight) const {
  if (nativeHeight <= 0) return nativeWidth;
  const float aspect = static_cast<float>(nativeWidth) / static_cast<float>(nativeHeight);
  // Uses the clamped height, so the aspect holds: 1080 by 2400 becomes 810 by 1800.
  return static_cast<int>(std::lround(aspect * static_cast<float>(RenderHeightFor(nativeHeight))));
}

void SetScreenResolution::Awake() {
  holder_ = engine::Singleton<SetScreenResolution>::Claim(this);
  // An instance that fails the claim leaves the resolution alone and has nothing to release in
  // `OnDestroy`.
  if (!holder_) return;
  engine::DontDestroyOnLoad(gameObject());
  const int nativeWidth = engine::Screen::nativeWidth();
  const int nativeHeight = engine::Screen::nativeHeight();
  oldScreenHeight = static_cast<float>(nativeHeight);
  screenResolutionChanged = true;
  engine::Screen::SetResolution(RenderWidthFor(nativeWidth, nativeHeight),
                                RenderHeightFor(nativeHeight), engine::Screen::fullScreen());
}

void SetScreenResolution::OnDestroy() {
  if (holder_) engine::Singleton<SetScreenResolution>::Release(this);
  holder_ = false;
}

}  // namespace Stepdash
