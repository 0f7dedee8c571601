#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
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

// One line's pieces through the cache: each word with the spaces after it,
// or each character. The piece is built in a buffer kept from call to call
// (interface text is laid out on the main thread only), so pieces found in
// the cache cost nothing.
void DrawPieces(TextPieces pieces, Font::Request request, const std::string& line,
                std::vector<std::shared_ptr<const Bitmap>>& into) {
  static std::string piece;
  size_t start = 0;
  while (start < line.size()) {
    size_t end = start + 1;
    if (pieces == TextPieces::Words) {
      end = line.find(' ', start);
      end = end == std::string::npos ? line.size() : line.find_first_not_of(' ', end);
      if (end == std::string::npos) end = line.size();
    } else {
      while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
    }
    piece.assign(line, start, end - start);
    request.text = &piece;
    into.push_back(GlyphCache::Get(request));
    start = end;
  }
}

// Rendered pixels per canvas unit where `object` sits at rest: the
// outermost canvas's factor, every scale below it taken as 1 (a screen
// growing in or a button's pulse passes; the label's size at rest stays).
// Nothing when no canvas holds it.
std::optional<float> RestPixelScaleOf(const GameObject& object) {
  std::optional<float> found;
  for (const Transform* at = object.transform(); at; at = at->parent()) {
    if (const auto* canvas = at->gameObject()->GetComponent<Canvas>())
      found = canvas->scaleFactor();
  }
  return found;
}

}  // namespace

void Text::Rebuild(Vector2 pixelScale, float wrapWidthPixels, float boxHeightPixels) {
  const int pixelSize =
      std::clamp(static_cast<int>(std::lround(fontSize * std::abs(pixelScale.y))), 1, 512);
  const bool inPieces = pieces != TextPieces::Whole;
  // A rect without width (not laid out yet, or collapsed) does not wrap:
  // one character per line helps nobody.
  const int wrap =
      !inPieces && horizontalOverflow == HorizontalWrapMode::Wrap && wrapWidthPixels >= 1
          ? static_cast<int>(wrapWidthPixels)
          : 0;
  const bool bold = fontStyle == FontStyle::Bold;
  const int align = Column(alignment);
  // The language's face stands in for the game's: a change of language
  // redraws even the labels whose text stays.
  const std::string& face = Font::EffectiveFontFile(fontFile);
  const bool fits = shrinkToFit && !inPieces;
  const int boxWidth = fits && wrapWidthPixels >= 1 ? static_cast<int>(wrapWidthPixels) : 0;
  const int boxHeight = fits && boxHeightPixels >= 1 ? static_cast<int>(boxHeightPixels) : 0;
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
    pieces_.clear();
    if (inPieces) {
      bitmap_.reset();
      DrawPieces(pieces, request, text, pieces_);
      drawnPixelSize_ = pixelSize;
    } else {
      bitmap_ = GlyphCache::Get(request);
      Shrink(request, boxWidth, boxHeight, wrap, minPixelSize);
    }
    drawnSize_ = {static_cast<float>(bitmap().width), static_cast<float>(bitmap().height)};
    for (const auto& piece : pieces_) {
      drawnSize_.x += static_cast<float>(piece->width);
      drawnSize_.y = std::max(drawnSize_.y, static_cast<float>(piece->height));
    }
  }
  const float sx = std::abs(pixelScale.x) > 1e-6f ? std::abs(pixelScale.x) : 1;
  const float sy = std::abs(pixelScale.y) > 1e-6f ? std::abs(pixelScale.y) : 1;
  preferredSize_ = {drawnSize_.x / sx, drawnSize_.y / sy};
}

void Text::Shrink(Font::Request request, int boxWidth, int boxHeight, int wrap, int minPixelSize) {
  // Smaller by the overflow's ratio, then a pixel at a time: the glyphs'
  // widths do not scale exactly with their size.
  for (int tries = 0; tries < 8 && (boxWidth > 0 || boxHeight > 0); ++tries) {
    float ratio = 1;
    if (boxWidth > 0 && bitmap_->width > boxWidth)
      ratio = std::min(ratio, static_cast<float>(boxWidth) / bitmap_->width);
    if (boxHeight > 0 && bitmap_->height > boxHeight)
      ratio = std::min(ratio, static_cast<float>(boxHeight) / bitmap_->height);
    if (boxWidth > 0 && wrap > 0) {
      const int widest = WidestWord(text, request.pixelSize, request.bold, builtFontFile_);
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

namespace {

// The labels with texts to prepare, and the screen size they were last
// drawn for: the pass before each layout looks at them only when one was
// added or the screen changed size.
struct PreparedLabels {
  std::vector<Ref<Text>> labels;
  bool added = false;
  int screenWidth = -1, screenHeight = -1;
};

PreparedLabels& Prepared() {
  static PreparedLabels prepared;
  return prepared;
}

const StaticResetRegistration kResetPrepared([] { Prepared() = PreparedLabels(); });

}  // namespace

void Text::Prepare(std::string later) {
  if (!preparedListed_) Prepared().labels.emplace_back(this);
  preparedListed_ = true;
  preparedTexts_.push_back(std::move(later));
  preparedPixelSize_ = -1;
  Prepared().added = true;
}

void Text::ClearPrepared() {
  preparedTexts_.clear();
  prepared_.clear();
  preparedPixelSize_ = -1;
}

void Text::DrawPrepared() {
  PreparedLabels& prepared = Prepared();
  const bool resized =
      prepared.screenWidth != Screen::width() || prepared.screenHeight != Screen::height();
  if (!prepared.added && !resized) return;
  prepared.added = false;
  prepared.screenWidth = Screen::width();
  prepared.screenHeight = Screen::height();
  std::erase_if(prepared.labels, [](const Ref<Text>& label) {
    Text* text = label.Get();
    if (!text) return true;
    if (text->preparedTexts_.empty()) {
      text->preparedListed_ = false;
      return true;
    }
    text->DrawPreparedNow();
    return false;
  });
}

void Text::DrawPreparedNow() {
  const std::optional<float> scale = RestPixelScaleOf(*gameObject());
  // Wrapped or shrunk glyphs depend on the box: nothing to draw ahead.
  const bool boxed = pieces == TextPieces::Whole &&
                     (horizontalOverflow == HorizontalWrapMode::Wrap || shrinkToFit);
  if (!scale || boxed) return;
  const int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * *scale)), 1, 512);
  if (pixelSize == preparedPixelSize_) return;
  preparedPixelSize_ = pixelSize;
  prepared_.clear();
  Font::Request request;
  request.pixelSize = pixelSize;
  request.bold = fontStyle == FontStyle::Bold;
  request.fontFile = &Font::EffectiveFontFile(fontFile);
  request.align = static_cast<Font::Align>(Column(alignment));
  request.lineSpacing = lineSpacing;
  for (const std::string& later : preparedTexts_) {
    if (pieces != TextPieces::Whole) {
      DrawPieces(pieces, request, later, prepared_);
    } else {
      request.text = &later;
      prepared_.push_back(GlyphCache::Get(request));
    }
  }
}

const Bitmap& Text::bitmap() const {
  static const Bitmap empty;
  return bitmap_ ? *bitmap_ : empty;
}

void Text::PopulateQuads(std::vector<DrawQuad>& out, const GraphicContext& context) {
  const Rect& r = context.worldRect;
  Rebuild(context.pixelScale, r.width, r.height);
  const float w = drawnSize_.x, h = drawnSize_.y;
  if (w <= 0 || h <= 0) return;
  const int column = Column(alignment), row = Row(alignment);
  float x = column == 0 ? r.x : (column == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w);
  float y = row == 0 ? r.yMax() - h : (row == 1 ? r.y + (r.height - h) * 0.5f : r.y);
  // Whole pixels keep the glyphs as crisp as they were drawn.
  x = std::round(x);
  y = std::round(y);
  if (pieces_.empty()) {
    AddQuad(out, Rect(x, y, w, h), Rect(0, 0, 1, 1), context.color, &bitmap(), context.clip);
    return;
  }
  // The pieces side by side, their tops level (y grows upwards).
  for (const auto& piece : pieces_) {
    const float pw = static_cast<float>(piece->width), ph = static_cast<float>(piece->height);
    if (pw > 0 && ph > 0)
      AddQuad(out, Rect(x, y + h - ph, pw, ph), Rect(0, 0, 1, 1), context.color, piece.get(),
              context.clip);
    x += pw;
  }
}

}  // namespace engine::ui
