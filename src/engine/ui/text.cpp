#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"
#include "engine/ui/glyph_cache.h"

namespace engine::ui {
namespace {

int Column(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }

// Widest word of a text that has spaces (0 for one without: Japanese
// breaks anywhere), so a wrapped label shrinks before it cuts a word.
int WidestWord(const std::string& text, int pixelSize, bool bold, const std::string& face) {
  if (text.find(' ') == std::string::npos) return 0;
  int widest = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    if (end > start)
      widest = std::max(widest,
                        Font::MeasureWidth(text.substr(start, end - start), pixelSize, bold, face));
    start = end + 1;
  }
  return widest;
}
int Row(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

}  // namespace

void Text::Rebuild(Vector2 pixelScale, float wrapWidthPixels, float boxHeightPixels) {
  const int pixelSize =
      std::clamp(static_cast<int>(std::lround(fontSize * std::abs(pixelScale.y))), 1, 512);
  // A rect without width (not laid out yet, or collapsed) does not wrap:
  // one character per line helps nobody.
  const int wrap = horizontalOverflow == HorizontalWrapMode::Wrap && wrapWidthPixels >= 1
                       ? static_cast<int>(wrapWidthPixels)
                       : 0;
  const bool bold = fontStyle == FontStyle::Bold;
  const int align = Column(alignment);
  // The language's face stands in for the game's: a change of language
  // redraws even the labels whose text stays.
  const std::string& face = Font::EffectiveFontFile(fontFile);
  const int boxWidth = shrinkToFit && wrapWidthPixels >= 1 ? static_cast<int>(wrapWidthPixels) : 0;
  const int boxHeight = shrinkToFit && boxHeightPixels >= 1 ? static_cast<int>(boxHeightPixels) : 0;
  const int minPixelSize =
      std::clamp(static_cast<int>(std::lround(minFontSize * std::abs(pixelScale.y))), 1, pixelSize);
  if (builtPixelSize_ != pixelSize || builtWrap_ != wrap || builtBold_ != bold ||
      builtAlign_ != align || builtLineSpacing_ != lineSpacing || builtText_ != text ||
      builtFontFile_ != face || builtBoxWidth_ != boxWidth || builtBoxHeight_ != boxHeight ||
      builtMinPixelSize_ != minPixelSize) {
    builtBoxWidth_ = boxWidth;
    builtBoxHeight_ = boxHeight;
    builtMinPixelSize_ = minPixelSize;
    builtText_ = text;
    builtFontFile_ = face;
    builtPixelSize_ = pixelSize;
    builtWrap_ = wrap;
    builtBold_ = bold;
    builtAlign_ = align;
    builtLineSpacing_ = lineSpacing;
    Font::Request request;
    request.text = &text;
    request.pixelSize = pixelSize;
    request.bold = bold;
    request.fontFile = &builtFontFile_;
    request.wrapWidth = wrap;
    request.align = static_cast<Font::Align>(align);
    request.lineSpacing = lineSpacing;
    bitmap_ = GlyphCache::Get(request);
    // Smaller by the overflow's ratio, then a pixel at a time: the glyphs'
    // widths do not scale exactly with their size.
    for (int tries = 0; tries < 8 && (boxWidth > 0 || boxHeight > 0); ++tries) {
      float ratio = 1;
      if (boxWidth > 0 && bitmap_->width > boxWidth)
        ratio = std::min(ratio, static_cast<float>(boxWidth) / bitmap_->width);
      if (boxHeight > 0 && bitmap_->height > boxHeight)
        ratio = std::min(ratio, static_cast<float>(boxHeight) / bitmap_->height);
      if (boxWidth > 0 && wrap > 0) {
        const int widest = WidestWord(text, request.pixelSize, bold, builtFontFile_);
        if (widest > boxWidth) ratio = std::min(ratio, static_cast<float>(boxWidth) / widest);
      }
      if (ratio >= 1 || request.pixelSize <= minPixelSize) break;
      request.pixelSize = std::max(
          minPixelSize,
          std::min(request.pixelSize - 1, static_cast<int>(std::floor(request.pixelSize * ratio))));
      bitmap_ = GlyphCache::Get(request);
    }
    drawnPixelSize_ = request.pixelSize;
  }
  const Bitmap& drawn = bitmap();
  const float sx = std::abs(pixelScale.x) > 1e-6f ? std::abs(pixelScale.x) : 1;
  const float sy = std::abs(pixelScale.y) > 1e-6f ? std::abs(pixelScale.y) : 1;
  preferredSize_ = {static_cast<float>(drawn.width) / sx, static_cast<float>(drawn.height) / sy};
}

const Bitmap& Text::bitmap() const {
  static const Bitmap empty;
  return bitmap_ ? *bitmap_ : empty;
}

void Text::PopulateQuads(std::vector<DrawQuad>& out, const GraphicContext& context) {
  const Rect& r = context.worldRect;
  Rebuild(context.pixelScale, r.width, r.height);
  const Bitmap& drawn = bitmap();
  if (drawn.width <= 0 || drawn.height <= 0) return;
  const float w = static_cast<float>(drawn.width), h = static_cast<float>(drawn.height);
  const int column = Column(alignment), row = Row(alignment);
  float x = column == 0 ? r.x : (column == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w);
  float y = row == 0 ? r.yMax() - h : (row == 1 ? r.y + (r.height - h) * 0.5f : r.y);
  // Whole pixels keep the glyphs as crisp as they were drawn.
  x = std::round(x);
  y = std::round(y);
  AddQuad(out, Rect(x, y, w, h), Rect(0, 0, 1, 1), context.color, &drawn, context.clip);
}

}  // namespace engine::ui
