#pragma once

#include <memory>

#include "engine/core/behaviour.h"

namespace engine {
class Material;
}

namespace Stepdash {

/// Keeps its renderer's material in a chosen render queue, every frame, so
/// a material swapped by a skin still draws in the right pass.
class RenderQueueOverride : public engine::Behaviour {
 public:
  int renderQueue = 3000;
  /// Edit the shared material (every user of it) rather than this renderer's own copy.
  bool useSharedMaterial = true;

  void Update() override;
};

/// The same for one designated material.
class RenderQueueOverride_Material : public engine::Behaviour {
 public:
  int renderQueue = 3000;
  std::shared_ptr<engine::Material> material;

  void Update() override;
};

}  // namespace Stepdash
