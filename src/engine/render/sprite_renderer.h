#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"

namespace engine {

/// An image standing in the 3D world: a quad in the object's x-y plane,
/// facing -z, as large as the sprite's size in units (pixels ÷ pixels per
/// unit) times the object's scale, centred on the object. Drawn blended
/// and unlit; the order in its sorting layer decides which sprite covers
/// which. The same sprites as the interface's images.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();

  std::shared_ptr<ui::Sprite> sprite;
  /// Multiplies the sprite's pixels.
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  const Mesh* drawMesh() const override;
  Matrix4x4 drawMatrix() const override;
  Color drawTint() const override { return color; }

  /// Keeps the default material's texture in step with the sprite (cheap
  /// when nothing changed). A material set by hand keeps its own texture.
  void PrepareDraw() override;

 private:
  std::shared_ptr<Texture> texture_;
  const ui::Sprite* syncedSprite_ = nullptr;
  uint64_t syncedVersion_ = 0;
};

}  // namespace engine
