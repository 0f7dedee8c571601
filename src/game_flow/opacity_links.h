#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Renderer;
}
namespace engine::ui {
class CanvasGroup;
class Graphic;
}  // namespace engine::ui

namespace GameFramework {

/// Fades world renderers with an interface group: each frame, after every
/// update, their material's alpha takes the group's opacity (the colour
/// stays). Each renderer gets its own material copy, so the shared
/// material of other objects is left alone.
class LinkCanvasGroupAlphaToRendererMaterialAlpha : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::CanvasGroup> canvasGroupFrom;
  std::vector<engine::Ref<engine::Renderer>> renderers;

  void LateUpdate() override;
};

/// Drives an interface group from one element's opacity: the group's
/// alpha is 1 − (1 − the element's opacity) × `scale`, after every update.
class LinkCanvasRendererAlphaToCanvasGroupAlpha : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Graphic> canvasFrom;
  engine::Ref<engine::ui::CanvasGroup> canvasGroupTo;
  float scale = 1;

  void LateUpdate() override;
};

}  // namespace GameFramework
