/*
 * Builds shared materials and picks the queue they draw in.
 */
#include "engine/render/material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(std::string name, Color color, bool lit) {
  auto material = std::make_shared<Material>(std::move(name), color);
  material->lit = lit;
  return material;
}

std::shared_ptr<Material> Material::CreateTransparent(std::string name, Color color, bool lit) {
  auto material = Create(std::move(name), color, lit);
  material->transparent = true;
  return material;
}

// Any queue of 0 or more wins over the flags, so a transparent material set to 2000 still reports
// 2000.
int Material::renderQueue() const {
  if (renderQueue_ >= 0) return renderQueue_;
  return transparent || additive ? RenderQueue::Transparent : RenderQueue::Geometry;
}

}  // namespace engine
