#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/material.h"

namespace engine {
class Renderer;
}

namespace VorAvod {

/// A renderer's own colour without touching the material it shares: a
/// private copy exists only while the colour differs from the shared
/// material's, so renderers left at the designer's colour keep drawing
/// together.
class MaterialInstance : public engine::Behaviour {
 public:
  engine::Ref<engine::Renderer> rendererComponent;
  engine::Color color = engine::Color::white();
  /// The designer's material.
  std::shared_ptr<engine::Material> sharedMaterial;
  /// The private copy, or none.
  std::shared_ptr<engine::Material> instanciatedMaterial;

  engine::Color Color() const { return color; }
  /// A different colour updates the renderer.
  void SetColor(engine::Color a_oColor);
  /// Back to the shared material, and its colour.
  void ResetToShareMaterial();
  /// Puts the shared material back and drops the private copy.
  void RestoreSharedMaterial();

 private:
  void UpdateMaterial();
};

}  // namespace VorAvod
