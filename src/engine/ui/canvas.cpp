#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

float Canvas::scaleFactor() const {
  if (const auto* scaler = scaler_.Get(gameObject()))
    return scaler->ComputeScaleFactor(static_cast<float>(Screen::width()),
                                      static_cast<float>(Screen::height()));
  return 1;
}

// A label over a racer's head draws a handful of quads: room for them is
// made when its canvas first shows, not in the frame its racer comes near.
constexpr size_t kReservedQuads = 64;

void Canvas::OnEnable() {
  if (drawList_.quads.capacity() < kReservedQuads) drawList_.quads.reserve(kReservedQuads);
  UiSystem::Current().AddCanvas(this);
}

void Canvas::OnDisable() {
  // The scene may be tearing its systems down; never create one here.
  if (auto* system = Scene::Active().FindSystem<UiSystem>()) system->RemoveCanvas(this);
}

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
  float result = scaleFactor;
  if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 ||
        screenHeight <= 0)
      return 1;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screenWidth / referenceResolution.x);
    const float logHeight = std::log2(screenHeight / referenceResolution.y);
    result = std::exp2(logWidth + (logHeight - logWidth) * match);
  }
  // A zero or negative factor would put every element at infinity.
  return result > 1e-4f ? result : 1e-4f;
}

}  // namespace engine::ui
