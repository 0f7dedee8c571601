/*
 * Draws a sprite as a quad scaled to the sprite's size, textured from a copy of its bitmap that
 * the renderer keeps. The constructor ties that texture to the default material once.
 * RenderSystem::PreRender then calls PrepareDraw(), which refills the same texture when the sprite
 * or its bitmap version has changed.
 */
#include "engine/render/sprite_renderer.h"

#include <cstring>

#include "engine/core/game_object.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
  auto material = Material::CreateTransparent("Sprite", Color::white(), false);
  // Sprites are seen from both sides (a flag turned around still shows).
  material->doubleSided = true;
  texture_ = std::make_shared<Texture>();
  texture_->name = "Sprite";
  material->mainTexture = texture_;
  SetSharedMaterial(std::move(material));
}

const Mesh* SpriteRenderer::drawMesh() const {
  if (!sprite || sprite->texture.width <= 0 || sprite->texture.height <= 0) return nullptr;
  return Mesh::Primitive(PrimitiveType::Quad).get();
}

Matrix4x4 SpriteRenderer::drawMatrix() const {
  const float w = sprite ? sprite->width() : 0;
  const float h = sprite ? sprite->height() : 0;
  // The size scale is rightmost, so it applies before the object's own transform. A negative
  // factor mirrors the quad and reverses its winding, which the double-sided material tolerates.
  return transform()->localToWorldMatrix() * Matrix4x4::Scale({flipX ? -w : w, flipY ? -h : h, 1});
}

void SpriteRenderer::PrepareDraw() {
  const ui::Sprite* current = sprite.get();
  if (!current) return;
  const ui::Bitmap& bitmap = current->texture;
  if (current == syncedSprite_ && bitmap.version == syncedVersion_) return;
  // Recorded before the size check, so a malformed bitmap is cleared once and not retried each
  // frame. A 2 by 3 bitmap must hold 8 * 3 = 24 bytes.
  syncedSprite_ = current;
  syncedVersion_ = bitmap.version;
  const size_t row = static_cast<size_t>(bitmap.width) * 4;
  if (bitmap.width <= 0 || bitmap.height <= 0 ||
      bitmap.rgba.size() != row * static_cast<size_t>(bitmap.height)) {
    texture_->width = texture_->height = 0;
    texture_->rgba.clear();
    ++texture_->version;
    return;
  }
  // Interface bitmaps keep their top row first; textures their bottom row.
  texture_->width = bitmap.width;
  texture_->height = bitmap.height;
  texture_->rgba.resize(bitmap.rgba.size());
  for (int y = 0; y < bitmap.height; ++y) {
    std::memcpy(&texture_->rgba[static_cast<size_t>(bitmap.height - 1 - y) * row],
                &bitmap.rgba[static_cast<size_t>(y) * row], row);
  }
  ++texture_->version;
}

}  // namespace engine
