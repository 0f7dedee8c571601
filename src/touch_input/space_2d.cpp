/*
 * Finds where the camera ray through a screen point meets an object's plane, and whether that spot
 * lies inside a rectangle or a convex polygon. A query goes from screen point to ray, to a meeting
 * point in world space, to the object's local space, and ends in a flat test on x and y.
 * Rectangles and polygons share the same plane routines and differ only in that last test. Output
 * pointers may be null and are written only on success.
 */
#include "touch_input/space_2d.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace RorOdoriz {

namespace {
// Smallest dot product between ray and normal that still counts as meeting the plane; it guards
// the division in `Raycast`.
constexpr float kParallel = 1e-6f;

// Positive when b points counter-clockwise from a with y up, negative when clockwise, zero when
// they are parallel.
float Cross(engine::Vector2 a, engine::Vector2 b) { return a.x * b.y - a.y * b.x; }

float DistanceToSegment(engine::Vector2 a_f2Begin, engine::Vector2 a_f2End,
                        engine::Vector2 a_f2Point) {
  const engine::Vector2 segment = a_f2End - a_f2Begin;
  const float lengthSquared = segment.sqrMagnitude();
  float t = 0;
  // A segment whose ends coincide keeps t at 0, which measures to that one point and avoids
  // dividing by zero.
  if (lengthSquared > 0) {
    t = engine::Vector2::Dot(a_f2Point - a_f2Begin, segment) / lengthSquared;
    // Clamping keeps the nearest point on the segment: from (0, 0) to (4, 0), the point (6, 0)
    // gives t = 24 / 16 = 1.5, cut to 1, and so a distance of 2.
    t = std::fmax(0.0f, std::fmin(1.0f, t));
  }
  return engine::Vector2::Distance(a_f2Point, a_f2Begin + segment * t);
}
}  // namespace

Plane2DObject Space2DUtility::Compute2DObjectPlane(const engine::Transform& a_rTransform) {
  // The normal's sign does not change where a ray hits, because `Raycast` divides two dot products
  // that both flip with it.
  return {a_rTransform.position(), -a_rTransform.forward().normalized()};
}

bool Space2DUtility::Raycast(const Plane2DObject& a_rPlane, const engine::Ray& a_rRay,
                             engine::Vector3* a_pWorld) {
  const float facing = engine::Vector3::Dot(a_rRay.direction, a_rPlane.normal);
  // The absolute value lets the plane be hit from either side.
  if (std::fabs(facing) < kParallel) return false;
  // With the plane at z 0 facing -z, and a ray from z -10 along +z, facing is -1 and the upper
  // product -10, so the distance is 10.
  const float distance =
      engine::Vector3::Dot(a_rPlane.point - a_rRay.origin, a_rPlane.normal) / facing;
  // An origin lying on the plane gives 0 and still counts as a hit.
  if (distance < 0) return false;
  if (a_pWorld) *a_pWorld = a_rRay.GetPoint(distance);
  return true;
}

bool Space2DUtility::ProjectScreenPointOn2DObjectInWorldSpace(const engine::Transform& a_rTransform,
                                                              const engine::Camera& a_rCamera,
                                                              engine::Vector2 a_f2ScreenPoint,
                                                              engine::Vector3* a_pWorld) {
  return Raycast(Compute2DObjectPlane(a_rTransform), a_rCamera.ScreenPointToRay(a_f2ScreenPoint),
                 a_pWorld);
}

bool Space2DUtility::ProjectScreenPointOn2DObjectInLocalSpace(const engine::Transform& a_rTransform,
                                                              const engine::Camera& a_rCamera,
                                                              engine::Vector2 a_f2ScreenPoint,
                                                              engine::Vector3* a_pLocal) {
  engine::Vector3 world;
  if (!ProjectScreenPointOn2DObjectInWorldSpace(a_rTransform, a_rCamera, a_f2ScreenPoint, &world))
    return false;
  if (a_pLocal) *a_pLocal = a_rTransform.InverseTransformPoint(world);
  return true;
}

bool Rectangle::Raycast(const engine::Transform& a_rTransform, const engine::Ray& a_rRay,
                        engine::Vector3* a_pWorld) const {
  engine::Vector3 world;
  // The meeting point goes into a local variable first, so the caller's output stays untouched
  // when the plane is hit outside the rectangle.
  if (!Space2DUtility::Raycast(ComputeRectanglePlane(a_rTransform), a_rRay, &world)) return false;
  const engine::Vector3 local = ProjectIntoLocalSpace(a_rTransform, world);
  if (!Contains({local.x, local.y})) return false;
  if (a_pWorld) *a_pWorld = world;
  return true;
}

bool Rectangle::Project(const engine::Transform& a_rTransform, const engine::Camera& a_rCamera,
                        engine::Vector2 a_f2ScreenPoint, engine::Vector3* a_pWorld) const {
  // Only the plane is tested: a point beyond the rectangle's edges also succeeds, and its size and
  // centre play no part.
  return Space2DUtility::ProjectScreenPointOn2DObjectInWorldSpace(a_rTransform, a_rCamera,
                                                                  a_f2ScreenPoint, a_pWorld);
}

engine::Vector3 Rectangle::ProjectIntoLocalSpace(const engine::Transform& a_rTransform,
                                                 const engine::Vector3& a_rWorld) {
  return a_rTransform.InverseTransformPoint(a_rWorld);
}

bool Rectangle::Contains(const engine::Transform& a_rTransform, const engine::Camera& a_rCamera,
                         engine::Vector2 a_f2ScreenPoint) const {
  engine::Vector3 local;
  if (!Space2DUtility::ProjectScreenPointOn2DObjectInLocalSpace(a_rTransform, a_rCamera,
                                                                a_f2ScreenPoint, &local))
    return false;
  // The z part can be dropped because the meeting point lies in the object's own x-y plane.
  return Contains({local.x, local.y});
}

bool RectangleShape::Contains(const engine::Camera& a_rCamera,
                              engine::Vector2 a_f2ScreenPoint) const {
  return rectangle.Contains(*transform(), a_rCamera, a_f2ScreenPoint);
}

bool RectangleShape::Project(const engine::Camera& a_rCamera, engine::Vector2 a_f2ScreenPoint,
                             engine::Vector3* a_pWorld) const {
  return rectangle.Project(*transform(), a_rCamera, a_f2ScreenPoint, a_pWorld);
}

Polygon2D::Polygon2D(EPolygonPrimitive a_ePrimitive) {
  // Any other value leaves the polygon empty, and an empty polygon contains nothing.
  if (a_ePrimitive == EPolygonPrimitive::Square) MakeIntoASquare();
}

void Polygon2D::MakeIntoASquare() {
  // The order matters: bottom left, top left, top right, bottom right. Listed the other way round,
  // `ContainsAsConvex` would reject the points inside.
  vertices = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
}

bool Polygon2D::IsInHalfSpace(engine::Vector2 a_f2Begin, engine::Vector2 a_f2End,
                              engine::Vector2 a_f2Point, float a_fTolerance) {
  // A point exactly on the line has a cross product of 0 and fails here, so edges count as outside
  // unless a tolerance is given.
  if (Cross(a_f2End - a_f2Begin, a_f2Point - a_f2Begin) > 0) return true;
  // The slack is measured to the segment, not to the endless line through it, so it does not reach
  // past the ends of an edge by more than the tolerance.
  return a_fTolerance > 0 && DistanceToSegment(a_f2Begin, a_f2End, a_f2Point) <= a_fTolerance;
}

bool Polygon2D::ContainsAsConvex(engine::Vector2 a_f2Point, float a_fTolerance) const {
  // One or two vertices need no check of their own: with no tolerance, no point is strictly left
  // of their edges in both directions.
  if (vertices.empty()) return false;
  const size_t count = vertices.size();
  for (size_t i = 0; i < count; ++i) {
    const size_t j = (i + 1) % count;
    // Walking each edge backwards turns the clockwise outline counter-clockwise, which puts the
    // inside on the left. For the unit square's first edge, from (-0.5, 0.5) to (-0.5, -0.5), the
    // origin gives a cross product of 0.5 and passes.
    if (!IsInHalfSpace(vertices[j], vertices[i], a_f2Point, a_fTolerance)) return false;
  }
  return true;
}

bool Polygon2DWithTransform::ContainsAsConvex(engine::Vector2 a_f2ScreenPoint,
                                              const engine::Camera& a_rCamera) const {
  if (!polygonXYPlaneTransform) {
    // No object: the polygon lies in the world's x-y plane, seen along z.
    const engine::Ray ray = a_rCamera.ScreenPointToRay(a_f2ScreenPoint);
    engine::Vector3 world;
    if (!Space2DUtility::Raycast({{0, 0, 0}, {0, 0, -1}}, ray, &world)) return false;
    // World x and y serve directly as polygon coordinates here, with no conversion to local space.
    return polygon2D.ContainsAsConvex({world.x, world.y}, 0);
  }
  engine::Vector3 local;
  if (!Space2DUtility::ProjectScreenPointOn2DObjectInLocalSpace(*polygonXYPlaneTransform, a_rCamera,
                                                                a_f2ScreenPoint, &local))
    return false;
  return polygon2D.ContainsAsConvex({local.x, local.y}, 0);
}

}  // namespace RorOdoriz
