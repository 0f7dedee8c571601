#pragma once

#include <cstdint>
#include <vector>

namespace engine::ui {

/// CPU pixels for the interface: 8-bit RGBA, not premultiplied, rows from
/// the top. Whoever changes `rgba` bumps `version`, so the renderer uploads
/// the texture again only then.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  uint64_t version = 0;
};

/// A version no bitmap has had before. The interface stamps every bitmap it
/// draws with one, so a renderer that caches by (address, version) never
/// mistakes a new bitmap at a freed one's address for the old pixels.
inline uint64_t NextBitmapVersion() {
  static uint64_t last = 0;
  return ++last;
}

}  // namespace engine::ui
