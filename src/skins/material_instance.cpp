/*
 * Gives a renderer its own colour through a private material copy, made only when needed. Each
 * colour change compares against the shared material and then either restores that one or
 * recolours the copy.
 */
#include "skins/material_instance.h"

#include "engine/render/renderer.h"

namespace VorAvod {

void MaterialInstance::SetColor(engine::Color a_oColor) {
  if (a_oColor == color) return;
  color = a_oColor;
  UpdateMaterial();
}

void MaterialInstance::UpdateMaterial() {
  engine::Renderer* renderer = rendererComponent.Get();
  if (!renderer) return;
  if (sharedMaterial && color == sharedMaterial->color) {
    RestoreSharedMaterial();
    return;
  }
  // Someone else put another material on the renderer: our copy is stale.
  if (instanciatedMaterial && renderer->sharedMaterial() != instanciatedMaterial)
    instanciatedMaterial.reset();
  // The shared material goes back first, so a new copy starts from the designer's material and not
  // from a foreign one.
  if (!instanciatedMaterial) RestoreSharedMaterial();
  const auto& current = renderer->sharedMaterial();
  if (!current || current->color != color) {
    instanciatedMaterial = renderer->material();
    instanciatedMaterial->color = color;
  }
}

void MaterialInstance::RestoreSharedMaterial() {
  if (engine::Renderer* renderer = rendererComponent.Get())
    renderer->SetSharedMaterial(sharedMaterial);
  instanciatedMaterial.reset();
}

void MaterialInstance::ResetToShareMaterial() {
  RestoreSharedMaterial();
  // Sets the field directly, since the renderer already shows this colour.
  if (sharedMaterial) color = sharedMaterial->color;
}

}  // namespace VorAvod
