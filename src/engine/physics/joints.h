#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace engine {

class Rigidbody;
class PhysicsWorld;

/// A joint between the Rigidbody on its own object and `connectedBody` (or the
/// fixed world when none). The joint frame is fixed when the joint first
/// enters the world: the bodies keep the relative pose they had then. Joints
/// never break. The two connected bodies do not collide with each other
/// unless `enableCollision` is set.
///
/// The designer values are read when the joint enters the world; change them
/// and call `Refresh()` to rebuild it.
class Joint : public Component {
 public:
  ~Joint() override;

  Ref<Rigidbody> connectedBody;
  /// Where the bodies are joined, in this object's local frame.
  Vector3 anchor;
  /// The main axis (twist or hinge axis), in this object's local frame.
  Vector3 axis = Vector3::right();
  bool enableCollision = false;
  /// When the solver lets the joint come apart by more than
  /// `projectionDistance` metres (a hard knock on a light limb), this body is
  /// moved back onto the anchor after the step, so a figure never visibly
  /// falls apart.
  bool enableProjection = true;
  float projectionDistance = 0.03f;

  /// Rebuilds the joint from the current values and poses.
  void Refresh();
  /// True while the joint acts in the world.
  bool isActive() const { return constraint_ != nullptr; }
  /// Distance in metres between the anchor as seen by each body (0 for a
  /// perfectly held joint); 0 while the joint is not in the world.
  float Separation() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Joint();
  /// A Bullet constraint for frames given in each body's centre-of-mass frame.
  virtual std::unique_ptr<btTypedConstraint> Build(btRigidBody& self, btRigidBody& other,
                                                   const btTransform& frameSelf,
                                                   const btTransform& frameOther) const = 0;
  /// The frame's second axis (made perpendicular to `axis`), in the local frame.
  virtual Vector3 SecondaryAxis() const { return Vector3::up(); }

 private:
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btTypedConstraint> constraint_;
  Rigidbody* builtSelf_ = nullptr;
  Rigidbody* builtOther_ = nullptr;
  // Frames relative to each body's transform origin (world units, in the
  // transform's rotation frame), fixed at the first build.
  Vector3 framePositionSelf_;
  Quaternion frameRotationSelf_;
  Vector3 framePositionOther_;
  Quaternion frameRotationOther_;
  bool framesFixed_ = false;
  bool warnedMissingBody_ = false;
  bool dirty_ = true;
  int registryIndex_ = -1;
};

/// A ball joint with a cone of swing and a range of twist, for shoulders,
/// hips and the neck of a jointed figure. `axis` is the twist axis;
/// `swingAxis` (made perpendicular to it) is the axis of the first swing.
/// Limits are in degrees, each the half-width of a symmetric range.
class ConeTwistJoint : public Joint {
 public:
  Vector3 swingAxis = Vector3::up();
  float swing1Limit = 45;
  float swing2Limit = 45;
  float twistLimit = 20;

 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& self, btRigidBody& other,
                                           const btTransform& frameSelf,
                                           const btTransform& frameOther) const override;
  Vector3 SecondaryAxis() const override { return swingAxis; }
};

/// A hinge about `axis` through `anchor`, for elbows and knees. With
/// `useLimits`, the angle stays within [limitMin, limitMax] degrees, measured
/// from the pose at which the joint entered the world.
class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  float limitMin = -90;
  float limitMax = 90;

 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& self, btRigidBody& other,
                                           const btTransform& frameSelf,
                                           const btTransform& frameOther) const override;
};

}  // namespace engine
