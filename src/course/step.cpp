/*
 * Keeps one step's placement in its transform and answers path questions about it in the
 * horizontal plane. A step's stretch of path lies between two dividing lines, each square to the
 * mean of its heading and a neighbour's. The static ComputePathTangent2D follows previousStep and
 * nextStep to the stretch that holds a point, turns the place between the lines into a percentage,
 * and lets that step blend its heading with a neighbour's. Without those links it cannot leave the
 * step it starts on.
 */
#include "course/step.h"

#include <limits>

#include "course/math_2d_utilities.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace Stepdash {

using engine::Vector2;
using engine::Vector3;

Vector3 Step::CenterWorld() const { return transform()->localPosition(); }
Vector3 Step::CenterLocal() const { return transform()->localPosition(); }
void Step::SetCenterLocal(const Vector3& center) { transform()->SetLocalPosition(center); }
engine::Quaternion Step::RotationLocal() const { return transform()->localRotation(); }
void Step::SetRotationLocal(const engine::Quaternion& rotation) {
  transform()->SetLocalRotation(rotation);
}

void Step::SetSizeLocal(const Vector3& newSize) {
  // Stored first, because OnSizeChange reads `size` to set the scale.
  size = newSize;
  OnSizeChange();
}

void Step::OnSizeChange() {
  transform()->SetLocalScale(size);
  size_save = size;
}

Vector3 Step::TopCenter() const { return CenterWorld() + transform()->up() * (size.y * 0.5f); }

Vector3 Step::TopBackCenter() const {
  const engine::Transform* t = transform();
  // The offsets follow the transform's own axes, so the point turns with the step; `size` must
  // match the applied scale for it to lie on the visible edge.
  return CenterWorld() - t->forward() * (size.z * 0.5f) + t->up() * (size.y * 0.5f);
}

Vector3 Step::TopFrontCenter() const {
  const engine::Transform* t = transform();
  return CenterWorld() + t->forward() * (size.z * 0.5f) + t->up() * (size.y * 0.5f);
}

Vector2 Step::ForwardVector2D() const {
  return Math2DUtilities::ProjectToHorizontalPlane(transform()->forward()).normalized();
}

Vector2 Step::RightVector2D() const {
  return Math2DUtilities::ComputePerpendicular(ForwardVector2D());
}
Vector2 Step::Center2D() const { return Math2DUtilities::ProjectToHorizontalPlane(CenterWorld()); }
Vector2 Step::BackCenter2D() const { return Center2D() - ForwardVector2D() * 0.5f; }
Vector2 Step::FrontCenter2D() const { return Center2D() + ForwardVector2D() * 0.5f; }

// The blend weight runs from 0.5 to 1 over the first half and from 0 to 0.5 over the second. Both
// halves give the plain forward at 0.5, and a step's value at 1 equals the next step's at 0, so
// the tangent does not jump between steps.
Vector2 Step::ComputePathTangent2D(float segmentPercent) const {
  const Vector2 forward = ForwardVector2D();
  if (segmentPercent <= 0.5f) {
    const Step* previous = previousStep.Get();
    return previous ? Vector2::Lerp(previous->ForwardVector2D(), forward, 0.5f + segmentPercent)
                    : forward;
  }
  const Step* next = nextStep.Get();
  return next ? Vector2::Lerp(forward, next->ForwardVector2D(), segmentPercent - 0.5f) : forward;
}

float Step::HalfSpacePosition(Vector2 point, Vector2 halfSpaceBissectrixPoint,
                              Vector2 halfSpaceBissectrixNormal) {
  return Vector2::Dot(halfSpaceBissectrixNormal, point - halfSpaceBissectrixPoint);
}

bool Step::BehindHalfSpaceStrict(Vector2 point, Vector2 halfSpaceBissectrixPoint,
                                 Vector2 halfSpaceBissectrixNormal) {
  // Strict, like the test for the front: a point exactly on the line is on neither side.
  return HalfSpacePosition(point, halfSpaceBissectrixPoint, halfSpaceBissectrixNormal) < 0;
}

bool Step::InFrontOfHalfSpaceStrict(Vector2 point, Vector2 halfSpaceBissectrixPoint,
                                    Vector2 halfSpaceBissectrixNormal) {
  return HalfSpacePosition(point, halfSpaceBissectrixPoint, halfSpaceBissectrixNormal) > 0;
}

Vector2 Step::ComputeBissectrixNormal(const Step* stepFrom, const Step* stepTo) {
  // With no step at all a fixed unit vector stands in; with one, its own heading makes the line
  // square to that step.
  if (!stepFrom && !stepTo) return {1, 0};
  if (!stepFrom) return stepTo->ForwardVector2D();
  if (!stepTo) return stepFrom->ForwardVector2D();
  return (stepFrom->ForwardVector2D() + stepTo->ForwardVector2D()).normalized();
}

Vector2 Step::ComputeBissectrix(const Step* stepFrom, const Step* stepTo) {
  return Math2DUtilities::ComputePerpendicular(ComputeBissectrixNormal(stepFrom, stepTo));
}

float Step::Project(Vector2 point, Vector2 start, Vector2 end, Vector2 direction) {
  const Vector2 n = (end - start).normalized();
  const Vector2 v = point - start;
  // Solves point = start + n * s + direction * k for s; crossing both sides with `direction`
  // removes k. With n (1, 0), direction (1, 1) and v (3, 1), a is 1 and s is 3 - 1 = 2.
  const float a = direction.y * n.x - direction.x * n.y;
  if (a != 0) return (direction.y * v.x - direction.x * v.y) / a;
  return engine::Mathf::Sign(Vector2::Dot(n, direction)) * std::numeric_limits<float>::infinity();
}

float Step::ComputePathSegmentPercent(Vector2 point, Vector2 start, Vector2 end,
                                      Vector2 bissectrixStart, Vector2 bissectrixEnd) {
  const Vector2 segment = end - start;
  const float length = segment.magnitude();
  // Returns before the divisions by `length` below.
  if (length == 0) return 1;
  // A plain perpendicular projection gives a first estimate, used only to choose how far the
  // dividing line has turned; the projection along that line gives the answer. Clamping also turns
  // an infinite result into 0 or 1.
  const float t = Vector2::Dot(point - start, segment / length) / length;
  const Vector2 direction = Vector2::Lerp(bissectrixStart, bissectrixEnd, t);
  return engine::Mathf::Clamp01(Project(point, start, end, direction) / length);
}

Vector2 Step::ComputePathTangent2D(const Step* step, Vector3 point, float& pathSegmentPercent) {
  pathSegmentPercent = 0;
  if (!step) return Vector2::zero();
  const Vector2 p = Math2DUtilities::ProjectToHorizontalPlane(point);
  const Step* s = step;
  // Remembers which way the walk last moved: 0 before the first move, 1 down the stairs, -1 up.
  int direction = 0;
  float percent = 0;
  while (true) {
    const Step* previous = s->previousStep.Get();
    const Step* next = s->nextStep.Get();
    // As ComputeBissectrixNormal and Back/FrontCenter2D give them, with each
    // step's heading and centre worked out once: every racer walks here on
    // every physics step.
    const Vector2 forward = s->ForwardVector2D();
    const Vector2 center = s->Center2D();
    const Vector2 backNormal =
        previous ? (previous->ForwardVector2D() + forward).normalized() : forward;
    const Vector2 frontNormal = next ? (forward + next->ForwardVector2D()).normalized() : forward;
    const Vector2 back = center - forward * 0.5f;
    const Vector2 front = center + forward * 0.5f;
    if (HalfSpacePosition(p, back, backNormal) < 0) {
      // Stretches are one unit long, so steps spaced wider leave gaps. With centres at 0 and 2 on
      // a straight path, a point at 1 is past the first stretch (ends at 0.5) and before the
      // second (starts at 1.5). Coming from the first step, the walk stops on the second with 0;
      // without the direction test it would go back and forth forever.
      if (direction == 1 || !previous) {
        percent = 0;
        break;
      }
      s = previous;
      direction = -1;
    } else if (HalfSpacePosition(p, front, frontNormal) > 0) {
      // The mirror case: a gap reached while walking up, or the end of the stairs, counts as the
      // end of this stretch.
      if (direction == -1 || !next) {
        percent = 1;
        break;
      }
      s = next;
      direction = 1;
    } else {
      percent = ComputePathSegmentPercent(p, back, front,
                                          Math2DUtilities::ComputePerpendicular(backNormal),
                                          Math2DUtilities::ComputePerpendicular(frontNormal));
      break;
    }
  }
  pathSegmentPercent = percent;
  // Asked of the step where the walk ended, which may not be the one passed in.
  return s->ComputePathTangent2D(percent);
}

}  // namespace Stepdash
