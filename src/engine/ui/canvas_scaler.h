#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine::ui {

/// How big a canvas unit is on screen. With ScaleWithScreenSize a screen of
/// the reference resolution gets one pixel per unit and other screens scale
/// by their width (match 0), their height (match 1) or a blend of both
/// (taken in log space, so halving one side and doubling the other cancel).
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  /// ConstantPixelSize: rendered pixels per canvas unit.
  float scaleFactor = 1;
  Vector2 referenceResolution{800, 600};
  /// 0 follows the width, 1 the height.
  float matchWidthOrHeight = 0;

  /// Rendered pixels per canvas unit for a screen of this size.
  float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace engine::ui
