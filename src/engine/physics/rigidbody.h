#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

/// How AddForce and AddTorque apply their vector.
enum class ForceMode {
  Force,           ///< Mass-dependent, spread over the next fixed step (N).
  Impulse,         ///< Mass-dependent, at once (N*s).
  VelocityChange,  ///< Mass-independent, at once (m/s).
  Acceleration,    ///< Mass-independent, spread over the next fixed step (m/s^2).
};

/// Discrete bodies are tested at their pose after each step; the continuous
/// modes also sweep fast bodies so they do not pass through thin colliders.
/// The three continuous modes share one sweep test here.
enum class CollisionDetectionMode {
  Discrete,
  Continuous,
  ContinuousDynamic,
  ContinuousSpeculative
};

/// With Interpolate, the drawn pose (the transform between fixed steps) moves
/// smoothly from the previous step's pose to the last one, so it trails the
/// physics by up to one step. Bodies nested under one another should share
/// one setting, or the inner one is drawn off its place between steps.
enum class RigidbodyInterpolation { None, Interpolate };

/// Freeze flags, on the world axes.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

/// A simulated body. Its colliders are those on its object and under it (down
/// to the next body); their centre of volume is its centre of mass.
///
/// Poses: `position()`/`rotation()` are the pose of the body's transform
/// origin. A dynamic body writes its transform after every fixed step; a
/// kinematic body follows its transform (moving the transform, or
/// MovePosition, carries it along and pushes dynamic bodies aside). Moving a
/// dynamic body's transform by hand teleports the body, keeping its velocity.
///
/// Every value can be read and set at any time, in or out of the world; all
/// setters are plain `SetX` methods and take effect at once.
///
/// Switched off (`SetEnabled(false)`), the body leaves the world as if its
/// object were deactivated, its joints with it, while its object stays
/// drawn; switched on it comes back where its transform is. Switch its
/// colliders off with it: colliders left on become static where they are.
class Rigidbody final : public Behaviour {
 public:
  /// Its kind bit, clear of the interface's (engine/ui/ui_kind_bits.h): the
  /// world finds a collider's body up the hierarchy with a mask, not a cast
  /// per component, for every collider of a loading level.
  static constexpr uint8_t kComponentKindBits = 1u << 6;

  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  /// Mass in kg; values below 1e-7 are raised to it.
  void SetMass(float mass);
  /// Linear drag: each second, speed shrinks as v / (1 + drag * dt) per step.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  /// Sliding friction, 0 and up (0.6 unless set); a contact takes the
  /// product of both sides' frictions.
  float friction() const;
  void SetFriction(float friction);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  bool isKinematic() const { return isKinematic_; }
  /// Switches between simulated and moved-by-code; allowed at any time, also
  /// for bodies held by joints.
  void SetIsKinematic(bool kinematic);
  CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
  /// In a continuous mode the body is swept once it moves farther in one step
  /// than the world's continuous threshold, or than its own thinnest size
  /// while the world sets none (see PhysicsWorld::SetContinuousThreshold).
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  /// Bodies that share a group other than 0 never collide with one another,
  /// and the triggers riding on one of them pass through the others: the
  /// limbs of one jointed figure, held together by its joints anyway. 0 (the
  /// default) is no group.
  int collisionGroup() const { return collisionGroup_; }
  void SetCollisionGroup(int group);
  /// A group number no earlier call has answered (never 0).
  static int NewCollisionGroup();
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation interpolation);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  /// Largest angular speed in radians per second (default 7).
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  /// Radians per second about each world axis.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& angularVelocity);

  /// Pose of the transform origin as the physics world holds it.
  Vector3 position() const;
  /// Teleports the body and its transform at once.
  void SetPosition(const Vector3& position);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& rotation);
  /// A kinematic body travels to this pose during the next fixed step (and
  /// pushes what is in the way); a dynamic body is teleported.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                          ForceMode mode = ForceMode::Force);

  void WakeUp();
  void Sleep();
  bool IsSleeping() const;

  /// Centre of mass in the transform's local frame (scaled units).
  Vector3 centerOfMass() const { return centerOfMass_; }
  Vector3 worldCenterOfMass() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;

  void ApplyMassProperties();
  void ApplyPendingAngularAcceleration();
  void ApplyDamping(float dt);
  void ApplyFactors();
  void ApplyCollisionDetection();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  float maxAngularVelocity_ = 7;

  // Bookkeeping of the world.
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> solids_;    // compound children, by child index
  std::vector<Collider*> triggers_;  // trigger colliders riding on this body
  Vector3 centerOfMass_;
  Vector3 pendingMovePosition_;
  Vector3 pendingAngularAcceleration_;
  Quaternion pendingMoveRotation_;
  Vector3 previousPosition_;  // pose before the last step, for interpolation
  Quaternion previousRotation_;
  Vector3 preStepVelocity_;
  uint64_t stamp_ = 0;
  int64_t touchedStep_ = -1;  // last step in which a solid touched it
  uint32_t layerBits_ = 0;
  int collisionGroup_ = 0;
  int registryIndex_ = -1;
  int depth_ = 0;
  float appliedDt_ = 0;
  bool hasPendingMovePosition_ = false;
  bool hasPendingMoveRotation_ = false;
  bool shapeDirty_ = true;
  bool stampMatched_ = false;
  bool inWorld_ = false;
};

}  // namespace engine
