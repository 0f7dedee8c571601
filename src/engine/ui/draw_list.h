#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/ui/bitmap.h"

namespace engine::ui {

/// One textured or plain rectangle of the interface.
struct DrawQuad {
  /// Rendered pixels, y up.
  Rect rect;
  /// The part of the texture shown, y up like the rect: the rect's
  /// bottom-left corner samples (uv.x, uv.y), its top-right corner samples
  /// (uv.xMax(), uv.yMax()); v = 0 is the bitmap's bottom row and v = 1 its
  /// top row (its first row in memory). The whole bitmap is (0, 0, 1, 1).
  Rect uv;
  /// Multiplies the texture; the alpha already carries group opacity.
  Color color;
  /// Null draws a plain colour.
  const Bitmap* texture = nullptr;
  /// Scissor in rendered pixels, y up; pixels outside are not drawn.
  Rect clip;
};

/// The quads of one canvas, in drawing order (back to front).
struct DrawList {
  int sortOrder = 0;
  std::vector<DrawQuad> quads;
};

}  // namespace engine::ui
