#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/ray.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace RorOdoriz {

/// A plane through `point` with unit `normal`.
struct Plane2DObject {
  engine::Vector3 point;
  engine::Vector3 normal;
};

/// Flat things lying in an object's local x-y plane, hit by a camera ray
/// through a screen point (pixels, y up).
struct Space2DUtility {
  /// Through the object's position, facing against its forward axis.
  static Plane2DObject Compute2DObjectPlane(const engine::Transform& a_rTransform);
  /// Where the ray meets the plane; false when it runs parallel to it or the
  /// plane lies behind the ray's origin.
  static bool Raycast(const Plane2DObject& a_rPlane, const engine::Ray& a_rRay,
                      engine::Vector3* a_pWorld);
  static bool ProjectScreenPointOn2DObjectInWorldSpace(const engine::Transform& a_rTransform,
                                                       const engine::Camera& a_rCamera,
                                                       engine::Vector2 a_f2ScreenPoint,
                                                       engine::Vector3* a_pWorld);
  /// The meeting point in the object's local space.
  static bool ProjectScreenPointOn2DObjectInLocalSpace(const engine::Transform& a_rTransform,
                                                       const engine::Camera& a_rCamera,
                                                       engine::Vector2 a_f2ScreenPoint,
                                                       engine::Vector3* a_pLocal);
};

/// A rectangle by its centre and size in an object's local x-y plane; the
/// minimum edges are inside, the maximum edges outside.
struct Rectangle {
  float x = 0;
  float y = 0;
  float width = 1;
  float height = 1;

  engine::Rect GetRect() const { return {x - width * 0.5f, y - height * 0.5f, width, height}; }
  bool Contains(engine::Vector2 a_f2LocalPoint) const { return GetRect().Contains(a_f2LocalPoint); }
  bool Contains(const engine::Transform& a_rTransform, const engine::Camera& a_rCamera,
                engine::Vector2 a_f2ScreenPoint) const;
  static Plane2DObject ComputeRectanglePlane(const engine::Transform& a_rTransform) {
    return Space2DUtility::Compute2DObjectPlane(a_rTransform);
  }
  bool Raycast(const engine::Transform& a_rTransform, const engine::Ray& a_rRay,
               engine::Vector3* a_pWorld) const;
  bool Project(const engine::Transform& a_rTransform, const engine::Camera& a_rCamera,
               engine::Vector2 a_f2ScreenPoint, engine::Vector3* a_pWorld) const;
  static engine::Vector3 ProjectIntoLocalSpace(const engine::Transform& a_rTransform,
                                               const engine::Vector3& a_rWorld);
};

/// A `Rectangle` lying on this component's own object.
class RectangleShape : public engine::Behaviour {
 public:
  Rectangle rectangle;
  engine::Color gizmoColor{1, 0, 0, 1};

  bool Contains(const engine::Camera& a_rCamera, engine::Vector2 a_f2ScreenPoint) const;
  bool Project(const engine::Camera& a_rCamera, engine::Vector2 a_f2ScreenPoint,
               engine::Vector3* a_pWorld) const;
};

enum class EPolygonPrimitive : int32_t { Square = 0 };

/// A flat polygon. Containment reads it as convex and clockwise (y up).
class Polygon2D {
 public:
  Polygon2D() = default;
  explicit Polygon2D(EPolygonPrimitive a_ePrimitive);

  const std::vector<engine::Vector2>& Vertices() const { return vertices; }
  int VertexCount() const { return static_cast<int>(vertices.size()); }
  void Clear() { vertices.clear(); }
  void AddVertex(engine::Vector2 a_f2Point) { vertices.push_back(a_f2Point); }
  /// The unit square around the origin, clockwise.
  void MakeIntoASquare();

  /// Inside when the point is strictly left of begin→end (a positive cross
  /// product), or within `tolerance` of the segment.
  static bool IsInHalfSpace(engine::Vector2 a_f2Begin, engine::Vector2 a_f2End,
                            engine::Vector2 a_f2Point, float a_fTolerance);
  /// Inside every edge's half-space, each edge taken from its next vertex
  /// back to it. A polygon with no vertices contains nothing.
  bool ContainsAsConvex(engine::Vector2 a_f2Point, float a_fTolerance = 0) const;

  std::vector<engine::Vector2> vertices;
};

/// A polygon lying in an object's local x-y plane; without an object it
/// lies in the world's x-y plane.
struct Polygon2DWithTransform {
  const engine::Transform* polygonXYPlaneTransform = nullptr;
  Polygon2D polygon2D{EPolygonPrimitive::Square};

  bool ContainsAsConvex(engine::Vector2 a_f2ScreenPoint, const engine::Camera& a_rCamera) const;
};

}  // namespace RorOdoriz
