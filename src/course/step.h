#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Stepdash {

/// One spawned step of the staircase. Its transform holds the placement
/// (position = box centre, rotation, scale = size; the visual and collider
/// are a unit cube), and it answers where its faces are, which way the path
/// goes and how far along its stretch of path a point lies.
///
/// Steps are children of a root at the world origin with no rotation or
/// scale, so local placement is world placement. The 2D path segment of
/// every step is one unit long, centred on the step.
class Step : public engine::Behaviour {
 public:
  /// The step above (none for the first step).
  engine::Ref<Step> previousStep;
  /// The step below (none for the last step).
  engine::Ref<Step> nextStep;
  /// Copied from the description.
  float curvatureInDegree = 0;
  /// Position in Stairs::steps; 0 is the first step.
  int stepIndex = 0;
  /// Box size, copied from the description.
  engine::Vector3 size{1, 1, 1};
  /// The size last applied to the transform.
  engine::Vector3 size_save{0, 0, 0};

  engine::Vector3 CenterWorld() const;
  engine::Vector3 CenterLocal() const;
  void SetCenterLocal(const engine::Vector3& center);
  engine::Quaternion RotationLocal() const;
  void SetRotationLocal(const engine::Quaternion& rotation);
  const engine::Vector3& SizeLocal() const { return size; }
  /// Sets `size` and applies it to the transform.
  void SetSizeLocal(const engine::Vector3& newSize);
  /// Local scale = size; size_save = size.
  void OnSizeChange();

  engine::Vector3 TopCenter() const;
  engine::Vector3 TopBackCenter() const;
  /// Where a continued player is placed again.
  engine::Vector3 TopFrontCenter() const;
  /// World up, whatever the step's rotation.
  engine::Vector3 UpwardVector3D() const { return engine::Vector3::up(); }
  /// The transform's forward projected to (x, z), normalised.
  engine::Vector2 ForwardVector2D() const;
  /// The right of ForwardVector2D.
  engine::Vector2 RightVector2D() const;
  engine::Vector2 Center2D() const;
  /// Half a unit behind Center2D, whatever the step's length.
  engine::Vector2 BackCenter2D() const;
  /// Half a unit ahead of Center2D, whatever the step's length.
  engine::Vector2 FrontCenter2D() const;

  /// The path tangent on this step at `segmentPercent`: this step's forward
  /// at the middle, the mean with a neighbour's at each boundary. Not
  /// re-normalised.
  engine::Vector2 ComputePathTangent2D(float segmentPercent) const;

  // Path operations in the horizontal plane.

  /// dot(normal, point - bissectrixPoint): negative behind the line, positive
  /// in front of it.
  static float HalfSpacePosition(engine::Vector2 point, engine::Vector2 halfSpaceBissectrixPoint,
                                 engine::Vector2 halfSpaceBissectrixNormal);
  static bool BehindHalfSpaceStrict(engine::Vector2 point, engine::Vector2 halfSpaceBissectrixPoint,
                                    engine::Vector2 halfSpaceBissectrixNormal);
  static bool InFrontOfHalfSpaceStrict(engine::Vector2 point,
                                       engine::Vector2 halfSpaceBissectrixPoint,
                                       engine::Vector2 halfSpaceBissectrixNormal);
  /// Normal of the line dividing two consecutive steps' stretches of path
  /// (the bisector of the turn); either step may be null.
  static engine::Vector2 ComputeBissectrixNormal(const Step* stepFrom, const Step* stepTo);
  /// The direction of that dividing line.
  static engine::Vector2 ComputeBissectrix(const Step* stepFrom, const Step* stepTo);
  /// Distance from `start`, along the segment's line, at which the line
  /// through `point` with `direction` crosses it; +/- infinity when parallel.
  static float Project(engine::Vector2 point, engine::Vector2 start, engine::Vector2 end,
                       engine::Vector2 direction);
  /// How far along the segment `point` lies, 0 to 1, measured along a
  /// dividing line that turns smoothly from `bissectrixStart` to
  /// `bissectrixEnd`; 1 for a zero-length segment.
  static float ComputePathSegmentPercent(engine::Vector2 point, engine::Vector2 start,
                                         engine::Vector2 end, engine::Vector2 bissectrixStart,
                                         engine::Vector2 bissectrixEnd);
  /// From `step`, walks to the step whose stretch of path holds the 2D image
  /// of `point`, writes how far along it the point lies and answers the path
  /// tangent there. The walk goes one way only, so it cannot oscillate.
  /// A null `step` answers a zero tangent and percent 0.
  static engine::Vector2 ComputePathTangent2D(const Step* step, engine::Vector3 point,
                                              float& pathSegmentPercent);
};

}  // namespace Stepdash
