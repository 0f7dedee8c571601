#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/resource_id.h"

namespace engine {

/// An axis-aligned box given by its centre and half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
};

/// The shapes every scene can use without building its own mesh.
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Quad, Plane };

/// Triangles in the engine's left-handed world: vertices with normals,
/// texture coordinates and optional per-vertex colours, and an index list
/// whose triangles wind clockwise when seen from their front.
///
/// The GPU copy is made again whenever `version()` changes, so call
/// `MarkChanged()` after editing the arrays of a mesh that was drawn.
class Mesh {
 public:
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  /// Empty means white for every vertex.
  std::vector<Color> colors;
  std::vector<uint32_t> triangles;

  /// A shared, ready-made primitive: a unit cube, a sphere and a capsule of
  /// diameter 1 (the capsule 2 tall), a cylinder of diameter 1 and height 2,
  /// a unit quad facing -z and a 10 x 10 plane facing up.
  static std::shared_ptr<Mesh> Primitive(PrimitiveType type);

  static std::shared_ptr<Mesh> CreateCube(float size = 1);
  static std::shared_ptr<Mesh> CreateSphere(float radius = 0.5f, int longitudes = 24,
                                            int latitudes = 16);
  static std::shared_ptr<Mesh> CreateCapsule(float radius = 0.5f, float height = 2,
                                             int longitudes = 24, int capLatitudes = 8);
  static std::shared_ptr<Mesh> CreateCylinder(float radius = 0.5f, float height = 2,
                                              int sides = 24);
  static std::shared_ptr<Mesh> CreateQuad(float width = 1, float height = 1);
  static std::shared_ptr<Mesh> CreatePlane(float width = 10, float depth = 10,
                                           int subdivisions = 10);

  int vertexCount() const { return static_cast<int>(vertices.size()); }
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

  /// Smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  /// Recomputes the bounds now (they also follow `MarkChanged` by themselves).
  void RecalculateBounds();
  /// The box around the vertices, as of the last `MarkChanged`.
  const Bounds& bounds() const;

  /// False when the index list points past the vertices or the attribute
  /// arrays do not match the vertex count (such a mesh is not drawn).
  bool IsValid() const;

  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  /// Unique for this mesh object (see ResourceId).
  uint64_t id() const { return id_.value(); }

 private:
  ResourceId id_;
  mutable Bounds bounds_;
  mutable uint64_t boundsVersion_ = 0;
  uint64_t version_ = 1;
};

}  // namespace engine
