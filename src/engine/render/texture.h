#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/resource_id.h"

namespace engine {

/// An RGBA image in memory (8 bits a channel, rows from the bottom up, as GL
/// reads them). The GPU copy is remade when `version` changes, so bump it
/// after editing the pixels of a texture that was drawn.
struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  uint64_t version = 1;
  /// Smooth sampling between pixels; off for crisp pixel art.
  bool bilinear = true;
  /// Repeat past the edges instead of clamping.
  bool repeat = false;
  /// Unique for this texture object (see ResourceId).
  ResourceId id;

  /// A filled texture of the given size.
  static std::shared_ptr<Texture> Solid(int width, int height, Color color);
  /// A soft round spot: opaque white in the middle fading to transparent at
  /// the rim (blob shadows, glows).
  static std::shared_ptr<Texture> SoftDisc(int size);

  bool IsValid() const {
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  }
  void SetPixel(int x, int y, Color color);
  Color GetPixel(int x, int y) const;
};

}  // namespace engine
