/*
 * Checks engine::Mesh through its public arrays and the data derived from them. The first test
 * takes a table of primitives and compares each triangle's winding with its stored normal and, for
 * closed shapes, with the direction away from the bounds centre. The others build small meshes by
 * hand, then edit them to see that normals, bounds, version and validity follow.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

using engine::Mesh;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

struct PrimitiveCase {
  const char* name;
  PrimitiveType type;
  Vector3 size;
  // True for shapes that enclose a volume. A flat shape's centre lies in its own plane, so the
  // outward test would give a dot product of zero and count its faces as wrong.
  bool closed;
};

// The renderer culls triangles that wind the wrong way, so a primitive with
// a flipped face shows a hole. Front faces wind clockwise seen from outside:
// (b - a) x (c - a) points out of the shape.
TEST(MeshTest, PrimitivesFaceOutwardWithMatchingNormals) {
  const PrimitiveCase cases[] = {
      {"cube", PrimitiveType::Cube, {1, 1, 1}, true},
      {"sphere", PrimitiveType::Sphere, {1, 1, 1}, true},
      {"capsule", PrimitiveType::Capsule, {1, 2, 1}, true},
      {"cylinder", PrimitiveType::Cylinder, {1, 2, 1}, true},
      {"quad", PrimitiveType::Quad, {1, 1, 0}, false},
      {"plane", PrimitiveType::Plane, {10, 0, 10}, false},
  };
  for (const PrimitiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto mesh = Mesh::Primitive(c.type);
    ASSERT_TRUE(mesh->IsValid());
    ASSERT_GT(mesh->triangleCount(), 0);
    EXPECT_EQ(mesh->Primitive(c.type).get(), mesh.get()) << "primitives are shared";
    EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
    EXPECT_EQ(mesh->uv.size(), mesh->vertices.size());
    EXPECT_NEAR(mesh->bounds().size().x, c.size.x, 1e-3f);
    EXPECT_NEAR(mesh->bounds().size().y, c.size.y, 1e-3f);
    EXPECT_NEAR(mesh->bounds().size().z, c.size.z, 1e-3f);
    int wrong = 0;
    for (int t = 0; t < mesh->triangleCount(); ++t) {
      const Vector3 a = mesh->vertices[mesh->triangles[t * 3]];
      const Vector3 b = mesh->vertices[mesh->triangles[t * 3 + 1]];
      const Vector3 cc = mesh->vertices[mesh->triangles[t * 3 + 2]];
      const Vector3 face = Vector3::Cross(b - a, cc - a);
      // A triangle with almost no area has no usable facing direction, so it is counted once here
      // and kept out of the sign tests below.
      if (face.sqrMagnitude() < 1e-12f) {
        ++wrong;  // degenerate
        continue;
      }
      const Vector3 centroid = (a + b + cc) / 3.0f;
      const Vector3 normal = mesh->normals[mesh->triangles[t * 3]];
      if (Vector3::Dot(face, normal) <= 0) ++wrong;
      // For the unit cube's top face the centroid lies 0.5 above the centre and the cross product
      // points up, so the product is positive. An inward winding makes it negative, even if the
      // stored normal is flipped to match.
      if (c.closed && Vector3::Dot(face, centroid - mesh->bounds().center) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
  }
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->normals[0], Vector3::back())
      << "the quad faces -z";
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Plane)->normals[0], Vector3::up());
}

TEST(MeshTest, RecalculatedNormalsAndBoundsFollowEdits) {
  Mesh mesh;
  mesh.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  mesh.triangles = {0, 1, 2};
  // The edges from vertex 0 are (0, 1, 0) and (1, 0, 0), and their cross product is (0, 0, -1).
  mesh.RecalculateNormals();
  // Clockwise seen from -z: the triangle faces the viewer at -z.
  EXPECT_EQ(mesh.normals[0], Vector3::back());
  // Reading the bounds before the edit matters: a value kept from this call would fail the last
  // check unless MarkChanged made it stale.
  EXPECT_EQ(mesh.bounds().max(), Vector3(1, 1, 0));
  const uint64_t before = mesh.version();
  mesh.vertices[1] = {0, 3, 0};
  mesh.MarkChanged();
  EXPECT_GT(mesh.version(), before);
  EXPECT_EQ(mesh.bounds().max(), Vector3(1, 3, 0));
}

TEST(MeshTest, BrokenMeshesAreInvalid) {
  Mesh outOfRange;
  outOfRange.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
  outOfRange.triangles = {0, 1, 3};
  EXPECT_FALSE(outOfRange.IsValid());
  Mesh shortNormals = outOfRange;
  shortNormals.triangles = {0, 1, 2};
  EXPECT_TRUE(shortNormals.IsValid());
  shortNormals.normals = {Vector3::up()};
  EXPECT_FALSE(shortNormals.IsValid());
  Mesh partial = outOfRange;
  // Both indices are in range here, so only the incomplete triangle can make the mesh invalid.
  partial.triangles = {0, 1};
  EXPECT_FALSE(partial.IsValid());
  EXPECT_NE(Mesh(outOfRange).id(), outOfRange.id()) << "a copy is a new resource";
}

}  // namespace
