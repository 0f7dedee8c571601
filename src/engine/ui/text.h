#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/bitmap.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };

/// A label: UTF-8 text in the system font, sized in canvas units and drawn
/// at the rendered size, so it stays sharp on every screen. The glyphs are
/// looked up again only when the text, size, style, wrap width or alignment
/// changes, and drawn only when no label showed them before (GlyphCache); a
/// colour change costs nothing.
class Text : public Graphic {
 public:
  /// Labels let pointers through unless asked (set raycastTarget), so a
  /// title over the full-screen game button does not swallow the tap.
  Text() {
    color = Color(0.196f, 0.196f, 0.196f, 1);
    raycastTarget = false;
  }

  std::string text;
  /// Canvas units.
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  /// A TrueType file for scripts the game's face lacks (font substitution
  /// per language); empty uses the game's face in `fontStyle`.
  std::string fontFile;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  float lineSpacing = 1;
  /// Text larger than its rect is drawn smaller until it fits (down to
  /// `minFontSize` canvas units), so a long translation never spills out
  /// of its button.
  bool shrinkToFit = false;
  int minFontSize = 10;

  /// The glyph bitmap of the last layout (white, alpha coverage).
  const Bitmap& bitmap() const;
  /// Size of the drawn text in canvas units (after the last layout).
  Vector2 preferredSize() const { return preferredSize_; }

  void PopulateQuads(std::vector<DrawQuad>& out, const GraphicContext& context) override;

  /// Takes the glyphs now if anything that shapes them changed; with
  /// `shrinkToFit`, the box (in pixels; 0 where not laid out) bounds them.
  void Rebuild(Vector2 pixelScale, float wrapWidthPixels, float boxHeightPixels = 0);
  /// The size the glyphs were drawn at, in pixels (smaller than asked when
  /// they were shrunk to fit).
  int drawnPixelSize() const { return drawnPixelSize_; }

 private:
  std::shared_ptr<const Bitmap> bitmap_;
  Vector2 preferredSize_;
  // What the bitmap was drawn from.
  std::string builtText_;
  std::string builtFontFile_;
  int builtPixelSize_ = -1;
  int builtWrap_ = -1;
  bool builtBold_ = false;
  int builtAlign_ = -1;
  float builtLineSpacing_ = -1;
  int builtBoxWidth_ = -1;
  int builtBoxHeight_ = -1;
  int builtMinPixelSize_ = -1;
  int drawnPixelSize_ = 0;
};

}  // namespace engine::ui
