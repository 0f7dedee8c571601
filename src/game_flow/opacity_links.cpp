/*
 * Copies opacity between interface elements and materials in LateUpdate, so alpha changes made in
 * the same frame's updates are already included.
 */
#include "game_flow/opacity_links.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace GameFramework {

void LinkCanvasGroupAlphaToRendererMaterialAlpha::LateUpdate() {
  const engine::ui::CanvasGroup* group = canvasGroupFrom.Get();
  if (!group) return;
  for (const auto& ref : renderers) {
    engine::Renderer* renderer = ref.Get();
    if (!renderer) continue;
    const std::shared_ptr<engine::Material>& material = renderer->material();
    if (material) material->color.a = group->alpha;
  }
}

void LinkCanvasRendererAlphaToCanvasGroupAlpha::LateUpdate() {
  const engine::ui::Graphic* from = canvasFrom.Get();
  engine::ui::CanvasGroup* to = canvasGroupTo.Get();
  if (!from || !to) return;
  // With `scale` 0.5, an element opacity of 0.4 gives 1 - 0.6 * 0.5 = 0.7; a `scale` of 0 holds
  // the group at 1.
  to->alpha = 1 - (1 - from->rendererAlpha()) * scale;
}

}  // namespace GameFramework
