#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/texture.h"

namespace engine {

/// A picture drawn with lines, shapes and text at any resolution, for the
/// tools (course maps, balancing charts), not the game's frames. Points are
/// pixels with y DOWN from the top-left corner, as pictures are read.
class VectorCanvas {
 public:
  enum class Align { Left, Center, Right };

  /// A canvas of this size, filled with `background`. Sizes are clamped to
  /// 1..8192.
  VectorCanvas(int width, int height, Color background = Color::white());
  ~VectorCanvas();
  VectorCanvas(const VectorCanvas&) = delete;
  VectorCanvas& operator=(const VectorCanvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }

  void FillRect(Vector2 corner, Vector2 size, Color color);
  void StrokeRect(Vector2 corner, Vector2 size, Color color, float lineWidth);
  void FillCircle(Vector2 centre, float radius, Color color);
  void StrokeCircle(Vector2 centre, float radius, Color color, float lineWidth);
  void Line(Vector2 from, Vector2 to, Color color, float lineWidth);
  /// Straight segments through the points.
  void Polyline(const std::vector<Vector2>& points, Color color, float lineWidth,
                bool dashed = false);
  void FillPolygon(const std::vector<Vector2>& points, Color color);
  /// A quadratic curve from `from` to `to` bent towards `control`.
  void Curve(Vector2 from, Vector2 control, Vector2 to, Color color, float lineWidth,
             bool dashed = false);
  /// Text whose baseline starts (or is centred, or ends) at `at`.
  void Text(Vector2 at, const std::string& utf8, float size, Color color, Align align = Align::Left,
            bool bold = false);

  /// The picture as a texture (rows bottom-up, as textures are kept).
  Texture ToTexture() const;
  /// Writes it as PNG; false with a message when it cannot be written.
  bool SavePng(const std::string& path, std::string* error) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int width_ = 1;
  int height_ = 1;
};

}  // namespace engine
