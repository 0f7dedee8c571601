/*
 * Hands out shared text bitmaps, drawing one only when no kept bitmap fits the request. Get looks
 * a wrapping request up first as if it were unwrapped, then every request by its exact key, and
 * only then goes to Draw and stores the result. All calls share one map and one render counter,
 * with no locking.
 */
#include "engine/ui/glyph_cache.h"

#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace engine::ui {
namespace {

struct Key {
  std::string text;
  std::string fontFile;
  int pixelSize;
  int wrapWidth;
  bool bold;
  int align;
  float lineSpacing;
};

// A request seen as a key without copying its strings, so a hit allocates
// nothing.
using KeyView = std::tuple<std::string_view, std::string_view, int, int, bool, int, float>;

KeyView View(const Key& k) {
  return {k.text, k.fontFile, k.pixelSize, k.wrapWidth, k.bold, k.align, k.lineSpacing};
}

// A null pointer and an empty string give the same key, just as the font code treats both as the
// game's face.
std::string_view ViewOf(const std::string* s) {
  return s ? std::string_view(*s) : std::string_view();
}

KeyView View(const Font::Request& r) {
  return {ViewOf(r.text), ViewOf(r.fontFile),        r.pixelSize,  r.wrapWidth,
          r.bold,         static_cast<int>(r.align), r.lineSpacing};
}

struct KeyLess {
  using is_transparent = void;
  bool operator()(const Key& a, const Key& b) const { return View(a) < View(b); }
  bool operator()(const Key& a, const KeyView& b) const { return View(a) < b; }
  bool operator()(const KeyView& a, const Key& b) const { return a < View(b); }
};

struct Cache {
  std::map<Key, std::shared_ptr<const Bitmap>, KeyLess> bitmaps;
  size_t renders = 0;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

std::shared_ptr<const Bitmap> Draw(const Font::Request& request, bool* wrapped = nullptr) {
  auto bitmap = std::make_shared<Bitmap>();
  Font::Render(request, bitmap.get(), wrapped);
  ++TheCache().renders;
  return bitmap;
}

}  // namespace

std::shared_ptr<const Bitmap> GlyphCache::Get(const Font::Request& request) {
  Cache& cache = TheCache();
  // A text its wrap width breaks nowhere is kept as if unwrapped, so a box
  // that changes width frame by frame (a button growing in) finds the
  // glyphs drawn for another of its widths.
  if (request.wrapWidth > 0) {
    KeyView open = View(request);
    // Index 3 is the wrap width in KeyView's order. A kept unwrapped bitmap 80 pixels wide serves
    // boxes of 100 and 90, while a box of 70 goes on to the exact lookup.
    std::get<3>(open) = 0;
    if (auto it = cache.bitmaps.find(open);
        it != cache.bitmaps.end() && it->second->width <= request.wrapWidth)
      return it->second;
  }
  const KeyView view = View(request);
  if (auto it = cache.bitmaps.find(view); it != cache.bitmaps.end()) return it->second;
  if (cache.bitmaps.size() >= kCapacity) {
    // A count of 1 means the map is the sole owner, so erasing takes no bitmap away from a holder.
    std::erase_if(cache.bitmaps, [](const auto& entry) { return entry.second.use_count() == 1; });
    if (cache.bitmaps.size() >= kCapacity) return Draw(request);
  }
  bool wrapped = false;
  auto bitmap = Draw(request, &wrapped);
  // The view only points into the caller's strings, so the stored key needs its own copies.
  cache.bitmaps.emplace(Key{std::string(std::get<0>(view)), std::string(std::get<1>(view)),
                            request.pixelSize, wrapped ? request.wrapWidth : 0, request.bold,
                            static_cast<int>(request.align), request.lineSpacing},
                        bitmap);
  return bitmap;
}

size_t GlyphCache::Size() { return TheCache().bitmaps.size(); }

size_t GlyphCache::RenderCount() { return TheCache().renders; }

void GlyphCache::Clear() { TheCache().bitmaps.clear(); }

}  // namespace engine::ui
