#pragma once

#include <memory>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"

namespace engine {

/// Text standing in the 3D world (a sign over the course): the glyphs of
/// the interface's font on a quad in the object's x-y plane, facing -z, one
/// line `characterSize` units tall. Drawn blended and unlit like a sprite,
/// tinted by `color`; laid out again only when what shapes it changes.
class TextMesh : public SpriteRenderer {
 public:
  TextMesh();

  std::string text;
  /// A TrueType file or the name of a font the build ships; empty for the
  /// game's face (or the language's stand-in for it).
  std::string font;
  /// World height of one line.
  float characterSize = 1;
  /// Pixels a line's glyphs are drawn with (sharpness, not size).
  int fontSize = 64;
  ui::FontStyle fontStyle = ui::FontStyle::Normal;
  /// Which point of the text sits on the object.
  ui::TextAnchor anchor = ui::TextAnchor::MiddleCenter;
  ui::Font::Align alignment = ui::Font::Align::Center;
  float lineSpacing = 1;

  /// Lays the text out now if anything that shapes it changed (drawing does
  /// it too).
  void Rebuild();
  /// The laid-out text's size in world units of the object (before its scale).
  Vector2 size() const;
  /// The glyphs of the last layout (white, alpha coverage).
  const ui::Bitmap& bitmap() const { return glyphs_->texture; }

  Matrix4x4 drawMatrix() const override;
  void PrepareDraw() override;

 private:
  std::shared_ptr<ui::Sprite> glyphs_;
  std::string builtText_;
  std::string builtFont_;
  int builtFontSize_ = -1;
  bool builtBold_ = false;
  int builtAlign_ = -1;
  float builtLineSpacing_ = -1;
  float builtCharacterSize_ = -1;
};

}  // namespace engine
