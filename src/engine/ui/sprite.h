#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/math/vector4.h"
#include "engine/ui/bitmap.h"

namespace engine::ui {

/// A bitmap as an image shows it: its size in canvas units and, for sliced
/// images, the borders (in bitmap pixels: x left, y bottom, z right, w top)
/// that keep their size while the middle stretches.
struct Sprite {
  Bitmap texture;
  Vector4 border;
  /// Bitmap pixels per canvas unit.
  float pixelsPerUnit = 1;

  float width() const { return static_cast<float>(texture.width) / pixelsPerUnit; }
  float height() const { return static_cast<float>(texture.height) / pixelsPerUnit; }
};

/// Sprites drawn in code, white so an image's colour tints them, with soft
/// (anti-aliased) edges. Rounded rectangles come with borders set for
/// slicing, so one small bitmap serves buttons and panels of any size.
/// Each shape is painted once per process and the same sprite is handed to
/// every caller asking with the same arguments: never change one
/// (`White` is the exception: a fresh sprite each call).
class SpriteShapes {
 public:
  /// A filled rounded rectangle; with `outline` > 0 only a ring that thick.
  static std::shared_ptr<Sprite> RoundedRect(int width, int height, float radius,
                                             float outline = 0);
  static std::shared_ptr<Sprite> Circle(int diameter, float outline = 0);
  /// A five-pointed star, point up, `size` pixels across; its inner corners
  /// lie at `innerRatio` of the outer radius. (Fonts often lack a star.)
  static std::shared_ptr<Sprite> Star(int size, float innerRatio = 0.45f);
  /// From `bottom` (or `left`) to `top` (or `right`), colours baked in.
  static std::shared_ptr<Sprite> Gradient(int width, int height, Color from, Color to,
                                          bool vertical = true);
  /// A plain 4 x 4 white sprite (for sliced fills and tests).
  static std::shared_ptr<Sprite> White();
};

}  // namespace engine::ui
