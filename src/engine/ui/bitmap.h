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

}  // namespace engine::ui
