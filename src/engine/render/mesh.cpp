/*
 * Builds the primitive meshes and maintains the data derived from a mesh's arrays: normals, bounds
 * and validity. The round shapes come from Revolve, which spins a profile about the y axis, with
 * Cap closing the cylinder; the flat ones list their corners directly. The Create functions end in
 * Finish, which names the mesh and computes its bounds. Front faces wind clockwise throughout, and
 * RecalculateNormals relies on it. Bounds are cached against the version counter, so edits to the
 * arrays go unnoticed until MarkChanged.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// One ring of a surface of revolution: its radius and height, and the
// outward normal of the profile there (in the r-y plane).
struct ProfilePoint {
  // Exactly 0 marks a pole, which Revolve tests for; a tiny non-zero value would let degenerate
  // triangles through.
  float radius;
  float y;
  float normalR;
  float normalY;
  float v;
};

// Revolves a profile (listed top to bottom) about +y. Seen from outside, the
// angle grows to the right and the rings go down, so (a, b, c) below winds
// clockwise from the front as the renderer expects.
void Revolve(Mesh& mesh, const std::vector<ProfilePoint>& profile, int sides) {
  // Indices are offset by the vertices already present, so shapes can be appended to one mesh.
  const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
  // One column more than there are sides: the last repeats the first position so that the texture
  // coordinate can run its full range instead of wrapping back at the seam.
  const uint32_t stride = static_cast<uint32_t>(sides + 1);
  for (const ProfilePoint& p : profile) {
    for (int j = 0; j <= sides; ++j) {
      const float u = static_cast<float>(j) / static_cast<float>(sides);
      const float phi = u * 2.0f * Mathf::PI;
      const float c = std::cos(phi);
      const float s = std::sin(phi);
      mesh.vertices.push_back({p.radius * c, p.y, p.radius * s});
      mesh.normals.push_back(Vector3{p.normalR * c, p.normalY, p.normalR * s}.normalized());
      mesh.uv.push_back({1.0f - u, p.v});
    }
  }
  // Joins each ring to the one below. With 24 sides the stride is 25, so the first cell has a = 0,
  // b = 1, d = 25, c = 26 and yields (0, 1, 26) and (0, 26, 25).
  for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
    for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
      const uint32_t a = first + i * stride + j;
      const uint32_t b = a + 1;
      const uint32_t d = a + stride;
      const uint32_t c = d + 1;
      // Rings of zero radius (the poles) would give degenerate triangles.
      if (profile[i].radius > 0) mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
      // At a top pole a and b coincide and only this triangle is added; at a bottom pole c and d
      // coincide and only the other one is.
      if (profile[i + 1].radius > 0) mesh.triangles.insert(mesh.triangles.end(), {a, c, d});
    }
  }
}

// A flat disc at height y facing up (or down).
void Cap(Mesh& mesh, float radius, float y, bool up, int sides) {
  // The disc gets its own vertices even where it meets a side wall, because its normals differ and
  // the edge must stay hard.
  const uint32_t center = static_cast<uint32_t>(mesh.vertices.size());
  const Vector3 normal = up ? Vector3::up() : Vector3::down();
  mesh.vertices.push_back({0, y, 0});
  mesh.normals.push_back(normal);
  mesh.uv.push_back({0.5f, 0.5f});
  for (int j = 0; j <= sides; ++j) {
    const float phi = static_cast<float>(j) / static_cast<float>(sides) * 2.0f * Mathf::PI;
    const float c = std::cos(phi);
    const float s = std::sin(phi);
    mesh.vertices.push_back({radius * c, y, radius * s});
    mesh.normals.push_back(normal);
    mesh.uv.push_back({0.5f + 0.5f * c, 0.5f + 0.5f * s});
  }
  for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
    // The rim starts right after the centre. Its angle runs anticlockwise seen from above, so the
    // upward disc takes the rim points in reverse to wind clockwise.
    const uint32_t p = center + 1 + j;
    if (up) {
      mesh.triangles.insert(mesh.triangles.end(), {center, p + 1, p});
    } else {
      mesh.triangles.insert(mesh.triangles.end(), {center, p, p + 1});
    }
  }
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh, const char* name) {
  mesh->name = name;
  // Must come after the vertices are complete, since later additions alone would not refresh the
  // cached box.
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

// Callers receive the cached object itself, so editing it changes every user of that primitive;
// the Create functions give a separate mesh.
std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
  // Built once and shared: renderers that use the same primitive batch together.
  static std::map<PrimitiveType, std::shared_ptr<Mesh>> cache;
  auto found = cache.find(type);
  if (found != cache.end()) return found->second;
  std::shared_ptr<Mesh> mesh;
  switch (type) {
    case PrimitiveType::Cube:
      mesh = CreateCube();
      break;
    case PrimitiveType::Sphere:
      mesh = CreateSphere();
      break;
    case PrimitiveType::Capsule:
      mesh = CreateCapsule();
      break;
    case PrimitiveType::Cylinder:
      mesh = CreateCylinder();
      break;
    case PrimitiveType::Quad:
      mesh = CreateQuad();
      break;
    case PrimitiveType::Plane:
      mesh = CreatePlane();
      break;
  }
  cache[type] = mesh;
  return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateCube(float size) {
  auto mesh = std::make_shared<Mesh>();
  const float h = size * 0.5f;
  // For each face: its normal, and the axes that point right and up when the
  // face is seen from outside (so that Cross(up, right) is the normal).
  struct Face {
    Vector3 normal, right, up;
  };
  // Four vertices per face, 24 in all, let each face keep its own flat normal.
  const Face faces[6] = {
      {Vector3::back(), Vector3::right(), Vector3::up()},
      {Vector3::forward(), Vector3::left(), Vector3::up()},
      {Vector3::right(), Vector3::forward(), Vector3::up()},
      {Vector3::left(), Vector3::back(), Vector3::up()},
      {Vector3::up(), Vector3::right(), Vector3::forward()},
      {Vector3::down(), Vector3::right(), Vector3::back()},
  };
  for (const Face& f : faces) {
    const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
    const Vector3 c = f.normal * h;
    // Corners go bottom left, top left, top right, bottom right, which is clockwise from outside.
    // At size 1 the back face starts at (-0.5, -0.5, -0.5).
    mesh->vertices.push_back(c - f.right * h - f.up * h);
    mesh->vertices.push_back(c - f.right * h + f.up * h);
    mesh->vertices.push_back(c + f.right * h + f.up * h);
    mesh->vertices.push_back(c + f.right * h - f.up * h);
    mesh->uv.insert(mesh->uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    for (int i = 0; i < 4; ++i) mesh->normals.push_back(f.normal);
    mesh->triangles.insert(mesh->triangles.end(),
                           {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return Finish(mesh, "Cube");
}

std::shared_ptr<Mesh> Mesh::CreateSphere(float radius, int longitudes, int latitudes) {
  auto mesh = std::make_shared<Mesh>();
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= latitudes; ++i) {
    const float theta = static_cast<float>(i) / static_cast<float>(latitudes) * Mathf::PI;
    const float s = std::sin(theta);
    const float c = std::cos(theta);
    // The poles are set to 0 by index because the sine of a float pi is not exactly 0. With 16
    // latitudes, i = 4 gives 45 degrees: radius and y are both about 0.354 for a sphere of radius
    // 0.5, and v is 0.75.
    profile.push_back({i == 0 || i == latitudes ? 0.0f : radius * s, radius * c, s, c,
                       1.0f - static_cast<float>(i) / static_cast<float>(latitudes)});
  }
  Revolve(*mesh, profile, longitudes);
  return Finish(mesh, "Sphere");
}

std::shared_ptr<Mesh> Mesh::CreateCapsule(float radius, float height, int longitudes,
                                          int capLatitudes) {
  auto mesh = std::make_shared<Mesh>();
  // Distance from the middle to each cap's centre: height 2 and radius 0.5 give 0.5. A height
  // under twice the radius clamps to 0, leaving a sphere.
  const float half = std::max(0.0f, height * 0.5f - radius);
  std::vector<ProfilePoint> profile;
  const float total = height > 0 ? height : 1;
  auto add = [&](float theta, float centerY) {
    const float s = std::sin(theta);
    const float c = std::cos(theta);
    const float y = centerY + radius * c;
    // Snaps the poles to exactly 0 for Revolve, as the sine near pi comes out as a tiny residue.
    profile.push_back({s < 1e-6f ? 0.0f : radius * s, y, s, c, 0.5f + y / total});
  };
  for (int i = 0; i <= capLatitudes; ++i) {
    add(static_cast<float>(i) / static_cast<float>(capLatitudes) * Mathf::PI * 0.5f, half);
  }
  // Starts at the equator again, so that ring exists twice, at half and at -half; Revolve fills
  // the straight wall between them.
  for (int i = 0; i <= capLatitudes; ++i) {
    add(Mathf::PI * 0.5f +
            static_cast<float>(i) / static_cast<float>(capLatitudes) * Mathf::PI * 0.5f,
        -half);
  }
  Revolve(*mesh, profile, longitudes);
  return Finish(mesh, "Capsule");
}

std::shared_ptr<Mesh> Mesh::CreateCylinder(float radius, float height, int sides) {
  auto mesh = std::make_shared<Mesh>();
  const float h = height * 0.5f;
  // Both rings have horizontal normals, which shades the wall as round without bending towards the
  // caps.
  Revolve(*mesh, {{radius, h, 1, 0, 1}, {radius, -h, 1, 0, 0}}, sides);
  Cap(*mesh, radius, h, true, sides);
  Cap(*mesh, radius, -h, false, sides);
  return Finish(mesh, "Cylinder");
}

std::shared_ptr<Mesh> Mesh::CreateQuad(float width, float height) {
  auto mesh = std::make_shared<Mesh>();
  const float w = width * 0.5f;
  const float h = height * 0.5f;
  // Same corner order as a cube face, clockwise when seen from -z.
  mesh->vertices = {{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}};
  mesh->normals.assign(4, Vector3::back());
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  return Finish(mesh, "Quad");
}

std::shared_ptr<Mesh> Mesh::CreatePlane(float width, float depth, int subdivisions) {
  auto mesh = std::make_shared<Mesh>();
  // Zero or negative subdivisions become 1, which also keeps the divisions by n valid.
  const int n = std::max(1, subdivisions);
  const uint32_t stride = static_cast<uint32_t>(n + 1);
  for (int iz = 0; iz <= n; ++iz) {
    for (int ix = 0; ix <= n; ++ix) {
      const float u = static_cast<float>(ix) / static_cast<float>(n);
      const float v = static_cast<float>(iz) / static_cast<float>(n);
      mesh->vertices.push_back({(u - 0.5f) * width, 0, (v - 0.5f) * depth});
      mesh->normals.push_back(Vector3::up());
      mesh->uv.push_back({u, v});
    }
  }
  for (uint32_t iz = 0; iz < static_cast<uint32_t>(n); ++iz) {
    for (uint32_t ix = 0; ix < static_cast<uint32_t>(n); ++ix) {
      // Corners of one cell, where tl lies one row further along +z. At 10 subdivisions the stride
      // is 11, so the first cell gives (0, 11, 12) and (0, 12, 1).
      const uint32_t bl = iz * stride + ix;
      const uint32_t br = bl + 1;
      const uint32_t tl = bl + stride;
      const uint32_t tr = tl + 1;
      mesh->triangles.insert(mesh->triangles.end(), {bl, tl, tr, bl, tr, br});
    }
  }
  return Finish(mesh, "Plane");
}

void Mesh::RecalculateNormals() {
  // Clearing first also gives normals the right length, so an old array of the wrong size cannot
  // fail IsValid. A mesh invalid for other reasons is left with zero normals and an unchanged
  // version.
  normals.assign(vertices.size(), Vector3::zero());
  if (!IsValid()) return;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // Clockwise from the front in a left-handed world: (b - a) x (c - a) points out.
    const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // The cross product is left unnormalised: its length is twice the triangle's area, so larger
    // triangles weigh more. Vertices duplicated at a seam or hard edge are summed separately and
    // keep that edge.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = n.normalized();
  MarkChanged();
}

const Bounds& Mesh::bounds() const {
  // Recomputes only when the version has moved on; the cache fields are mutable so this const
  // method can fill them.
  if (boundsVersion_ != version_) {
    boundsVersion_ = version_;
    if (vertices.empty()) {
      bounds_ = {};
    } else {
      Vector3 lo = vertices[0];
      Vector3 hi = vertices[0];
      for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
      }
      // Corners (-1, 0, 0) and (3, 2, 0) give centre (1, 1, 0) and extents (2, 1, 0).
      bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
  }
  return bounds_;
}

void Mesh::RecalculateBounds() {
  // version_ starts at 1 and counts up, so 0 forces a fresh pass without raising the version.
  boundsVersion_ = 0;
  bounds();
}

// Empty attribute arrays pass, as does a mesh with no vertices and no triangles. The cost grows
// with the index list, since every index is checked.
bool Mesh::IsValid() const {
  const size_t n = vertices.size();
  if (triangles.size() % 3 != 0) return false;
  if (normals.size() != n && !normals.empty()) return false;
  if (uv.size() != n && !uv.empty()) return false;
  if (colors.size() != n && !colors.empty()) return false;
  for (uint32_t index : triangles) {
    if (index >= n) return false;
  }
  return true;
}

}  // namespace engine
