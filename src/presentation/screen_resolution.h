#pragma once

#include "engine/core/behaviour.h"

namespace Stepdash {

/// Renders the game below the native resolution: a fraction of the native
/// height, clamped, with the native aspect ratio. Phones with dense screens
/// draw far more pixels than the eye needs, and the fill rate is what a
/// cheap phone runs out of first.
///
/// A singleton that survives scene loads: the change is made once, when the
/// component is created. The steering reads `DownScalingPercent` to turn
/// rendered pixels back into physical distances.
class SetScreenResolution : public engine::Behaviour {
 public:
  /// Fraction of the native height to render at.
  float percent = 0.75f;
  int maxScreenHeight = 1920;
  int minScreenHeight = 480;
  /// The native height read before the change.
  float oldScreenHeight = 0;
  bool screenResolutionChanged = false;

  static SetScreenResolution* Instance();
  /// Rendered height ÷ native height before the change; 1 without an
  /// instance or before the change.
  static float DownScalingPercent();
  float EffectiveScreenScaleDown() const;
  float Percent() const { return percent; }

  /// The render height and width for a native size (the rule the component
  /// applies when created).
  int RenderHeightFor(int nativeHeight) const;
  int RenderWidthFor(int nativeWidth, int nativeHeight) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  bool holder_ = false;
};

}  // namespace Stepdash
