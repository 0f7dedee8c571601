#include "engine/render/text_mesh.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/ui/glyph_cache.h"

namespace engine {

TextMesh::TextMesh() : glyphs_(std::make_shared<ui::Sprite>()) { sprite = glyphs_; }

void TextMesh::Rebuild() {
  const bool bold = fontStyle == ui::FontStyle::Bold;
  const int pixels = std::clamp(fontSize, 1, 512);
  const int align = static_cast<int>(alignment);
  const std::string& face = ui::Font::EffectiveFontFile(font);
  if (builtText_ == text && builtFont_ == face && builtFontSize_ == pixels && builtBold_ == bold &&
      builtAlign_ == align && builtLineSpacing_ == lineSpacing &&
      builtCharacterSize_ == characterSize)
    return;
  builtText_ = text;
  builtFont_ = face;
  builtFontSize_ = pixels;
  builtBold_ = bold;
  builtAlign_ = align;
  builtLineSpacing_ = lineSpacing;
  builtCharacterSize_ = characterSize;
  ui::Font::Request request;
  request.text = &builtText_;
  request.pixelSize = pixels;
  request.bold = bold;
  request.fontFile = &builtFont_;
  request.align = alignment;
  request.lineSpacing = lineSpacing;
  // Through the interface's cache: a sign shows the same words at every
  // load of its scene, and laying them out again costs more than a copy.
  glyphs_->texture = *ui::GlyphCache::Get(request);
  glyphs_->texture.version = ui::NextBitmapVersion();
  // One line's pixels make `characterSize` units.
  const int line = std::max(1, ui::Font::LineHeight(pixels, bold, builtFont_));
  glyphs_->pixelsPerUnit = static_cast<float>(line) / std::max(1e-4f, characterSize);
}

Vector2 TextMesh::size() const { return {glyphs_->width(), glyphs_->height()}; }

Matrix4x4 TextMesh::drawMatrix() const {
  // The quad is centred on the object; the anchor moves the text so that
  // its named point sits there instead.
  const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  const Vector2 extent = size();
  const Vector3 offset((1 - column) * extent.x * 0.5f, (row - 1) * extent.y * 0.5f, 0);
  return transform()->localToWorldMatrix() * Matrix4x4::Translate(offset) *
         Matrix4x4::Scale({flipX ? -extent.x : extent.x, flipY ? -extent.y : extent.y, 1});
}

void TextMesh::PrepareDraw() {
  Rebuild();
  SpriteRenderer::PrepareDraw();
}

}  // namespace engine
