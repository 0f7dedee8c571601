#pragma once

#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace engine {

/// Well-known render queues: lower queues draw first. Queues above
/// `kGeometryLast` are drawn back to front with blending.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int kGeometryLast = 2500;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

/// How a surface looks: a colour, an optional texture, lit by the scene's
/// light or flat, opaque or blended. Renderers hold materials through
/// shared pointers: renderers sharing one material (and mesh) draw in one
/// instanced call.
class Material {
 public:
  std::string name;
  /// Multiplies the texture and the vertex colours.
  Color color = Color::white();
  /// Null samples white.
  std::shared_ptr<Texture> mainTexture;
  /// Shaded by the directional light and the ambient light; otherwise the
  /// colour is shown as it is (fog still applies to both).
  bool lit = true;
  /// Blended over what is behind it, drawn after the opaque queues.
  bool transparent = false;
  /// Adds its colour (times alpha) to what is behind it instead of covering
  /// it: sparks and glows brighten the scene. Implies blended.
  bool additive = false;
  /// Fog fades this material into the fog colour with distance.
  bool receiveFog = true;
  /// Draw both sides of each triangle.
  bool doubleSided = false;

  Material() = default;
  explicit Material(std::string materialName, Color materialColor = Color::white())
      : name(std::move(materialName)), color(materialColor) {}

  static std::shared_ptr<Material> Create(std::string name, Color color = Color::white(),
                                          bool lit = true);
  static std::shared_ptr<Material> CreateTransparent(std::string name, Color color,
                                                     bool lit = false);

  /// The queue this material draws in: the one set, or Geometry for opaque
  /// and Transparent for blended materials.
  int renderQueue() const;
  /// Sets the queue; -1 returns to the kind's default.
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  /// True when it draws with blending, back to front.
  bool isBlended() const {
    return transparent || additive || renderQueue() > RenderQueue::kGeometryLast;
  }

 private:
  int renderQueue_ = -1;
};

}  // namespace engine
