#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine::ui {
class RectTransform;
}

namespace Stepdash {

/// Fits an interface rectangle to the screen's safe area, the part no notch,
/// rounded corner or gesture bar hides, so what it holds (the play screen's
/// pill, counters and standings) is never cut off. The rectangle's parent
/// must fill the screen; the fit follows every change of the screen or its
/// safe area.
class SafeAreaFitter : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::RectTransform> rect;

  /// Sets the anchors now.
  void Fit();

  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }
};

}  // namespace Stepdash
