#include "presentation/render_queue_override.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace Stepdash {
namespace {

void Apply(engine::Material* a_oMaterial, int a_iRenderQueue) {
  if (a_oMaterial && a_oMaterial->renderQueue() != a_iRenderQueue) a_oMaterial->SetRenderQueue(a_iRenderQueue);
}

}  // namespace

void RenderQueueOverride::Update() {
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (!renderer) return;
  Apply(useSharedMaterial ? renderer->sharedMaterial().get() : renderer->material().get(), renderQueue);
}

void RenderQueueOverride_Material::Update() { Apply(material.get(), renderQueue); }

}  // namespace Stepdash
