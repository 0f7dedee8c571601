/*
 * Both behaviours push their chosen queue into a material on update through one helper, which
 * leaves a null material or one already in that queue alone.
 */
#include "presentation/render_queue_override.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace Stepdash {
namespace {

void Apply(engine::Material* material, int queue) {
  if (material && material->renderQueue() != queue) material->SetRenderQueue(queue);
}

}  // namespace

void RenderQueueOverride::Update() {
  // Looked up afresh, so a renderer that is replaced is still found.
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (!renderer) return;
  Apply(useSharedMaterial ? renderer->sharedMaterial().get() : renderer->material().get(),
        renderQueue);
}

void RenderQueueOverride_Material::Update() { Apply(material.get(), renderQueue); }

}  // namespace Stepdash
