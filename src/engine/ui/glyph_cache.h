#pragma once

#include <cstddef>
#include <memory>

#include "engine/ui/bitmap.h"
#include "engine/ui/font.h"

namespace engine::ui {

/// Glyph bitmaps shared by every label that shows the same text in the same
/// font, size, wrap, alignment and line spacing. A rank label going from
/// "4th" to "5th" and back, or a standings row showing a name it showed
/// before, takes the bitmap drawn the first time instead of laying the text
/// out again through the rasteriser (which allocates on every call). Colour
/// is no part of the key: the glyphs are white and tinted when drawn.
///
/// Bounded: when full, bitmaps no label holds any more are dropped first;
/// a request that finds the cache full of bitmaps still in use is drawn
/// without being kept. Main thread only, like all interface text.
class GlyphCache {
 public:
  /// How many bitmaps the cache keeps at most.
  static constexpr size_t kCapacity = 512;

  /// The bitmap of `request` (never null; empty for empty text or no font).
  static std::shared_ptr<const Bitmap> Get(const Font::Request& request);
  /// Bitmaps kept now.
  static size_t Size();
  /// How many requests had to draw (the others were found).
  static size_t RenderCount();
  /// Forgets every kept bitmap (labels keep theirs until they change).
  static void Clear();
};

}  // namespace engine::ui
