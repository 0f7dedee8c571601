#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/bitmap.h"
#include "engine/ui/font.h"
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
/// How a label's glyphs are looked up and kept: the whole text as one
/// bitmap, or one line cut into pieces drawn and kept on their own: after
/// each run of spaces, or between characters.
enum class TextPieces { Whole, Words, Characters };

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
  /// `Words` draws one line as its words side by side, each word's glyphs
  /// shared with every label that showed that word: a standings row going
  /// from "12 - Ana" to "7 - Ana" draws nothing new once "7 " has been
  /// drawn. `Characters` does so character by character, for a counter
  /// whose digits are drawn once. For a line that never wraps nor shrinks
  /// (both are ignored); the pieces keep no kerning between them.
  TextPieces pieces = TextPieces::Whole;

  /// The glyph bitmap of the last layout (white, alpha coverage); empty
  /// when drawn in pieces.
  const Bitmap& bitmap() const;
  /// The bitmaps of the last layout drawn in pieces, left to right.
  const std::vector<std::shared_ptr<const Bitmap>>& pieceBitmaps() const { return pieces_; }
  /// Size of the drawn text in canvas units (after the last layout).
  Vector2 preferredSize() const { return preferredSize_; }

  void PopulateQuads(std::vector<DrawQuad>& out, const GraphicContext& context) override;

  /// Takes the glyphs now if anything that shapes them changed; with
  /// `shrinkToFit`, the box (in pixels; 0 where not laid out) bounds them.
  void Rebuild(Vector2 pixelScale, float wrapWidthPixels, float boxHeightPixels = 0);
  /// The size the glyphs were drawn at, in pixels (smaller than asked when
  /// they were shrunk to fit).
  int drawnPixelSize() const { return drawnPixelSize_; }

  /// Texts this label will show later (every rank a row may reach, the
  /// name it will carry): their glyphs are drawn before the next frame's
  /// layout at the size the label has on its canvas at rest (the scales of
  /// the objects above it taken as 1), again whenever the screen's size
  /// changes, and kept while the label lives, so showing one of them in a
  /// race draws nothing. Works on a label hidden or not laid out yet;
  /// nothing is drawn while it is on no canvas, nor for a label that wraps
  /// or shrinks to fit in one piece (its glyphs depend on its box).
  void Prepare(std::string later);
  /// Forgets the texts given to `Prepare` and drops their glyphs.
  void ClearPrepared();
  /// Draws the glyphs `Prepare` asked for that are not drawn at the size
  /// they need now: the interface calls it before each layout.
  static void DrawPrepared();
  /// The glyph bitmaps `Prepare` keeps for this label now.
  size_t PreparedBitmapCount() const { return prepared_.size(); }

 private:
  // The smaller sizes a label that must fit its box is drawn at.
  void Shrink(Font::Request request, int boxWidth, int boxHeight, int wrap, int minPixelSize);

  std::shared_ptr<const Bitmap> bitmap_;
  std::vector<std::shared_ptr<const Bitmap>> pieces_;
  std::vector<std::string> preparedTexts_;
  std::vector<std::shared_ptr<const Bitmap>> prepared_;
  // The pixel size `prepared_` was drawn at; -1 when it must be drawn.
  int preparedPixelSize_ = -1;
  bool preparedListed_ = false;
  void DrawPreparedNow();
  Vector2 preferredSize_;
  // Of the last layout's glyphs, in pixels.
  Vector2 drawnSize_;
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
