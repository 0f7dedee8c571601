#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/math/vector3.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"

namespace engine {

class Collider;
class Rigidbody;
class Joint;

/// The scene's physics world on Bullet: one per scene
/// (`Scene::Active().System<PhysicsWorld>()`), stepped once per fixed step
/// with the fixed delta as its only substep, so a run replays exactly.
///
/// Each step: structural changes and moved transforms are applied, the world
/// steps, bodies write their transforms, then trigger and contact events are
/// collected and delivered (see below). Nothing changes the world while a
/// step runs; callbacks may create, destroy, move and switch anything.
///
/// Events. After each step every pair of overlapping colliders is compared
/// with the pairs of the step before: a new pair raises Enter, a pair still
/// touching raises Stay (every step after the entering one), a pair gone
/// raises Exit. A pair with a trigger reports OnTriggerX(other collider); two
/// solids report OnCollisionX(Collision). Each pair is told to the components
/// of both colliders' objects, and for a collider that is part of a body on
/// another object, to the components of the body's object too. Components of
/// inactive objects are not called; disabled behaviours are (so they can
/// switch themselves on). Before each call both colliders are checked to be
/// alive; a pair with a destroyed collider is dropped.
///
/// Pairs are reported only where something moves: at least one dynamic body
/// for two solids; for a trigger, at least one side on a body (kinematic
/// counts). Layers ignored by the collision matrix raise nothing.
class PhysicsWorld : public SceneSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Physics steps before the other systems of a fixed step.
  int order() const override { return -1000; }
  void FixedStep(float fixedDeltaTime) override;
  /// Writes the interpolated poses of interpolating bodies, before Update,
  /// so whatever follows a body that frame follows the pose that is drawn.
  void AfterFixedSteps() override;
  void OnSceneUnload() override;

  /// One step of `dt` seconds with event delivery, as FixedStep runs it (for
  /// tests and tools that step by hand).
  void Step(float dt);

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  /// Whether the matrix lets layers `a` and `b` collide.
  bool LayersCollide(int a, int b) const;
  /// Bodies in a continuous mode are swept once they move farther than
  /// `metres` in one step: a course whose thinnest collider is known sets it
  /// a little below that, so thin limbs are not swept at every running step.
  /// 0 (the default): each body's own thinnest size.
  float continuousThreshold() const { return continuousThreshold_; }
  void SetContinuousThreshold(float metres);

  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
               LayerMask mask, QueryTriggerInteraction triggers);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                  float maxDistance, LayerMask mask, QueryTriggerInteraction triggers);
  int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                    LayerMask mask, QueryTriggerInteraction triggers);
  /// Applies pending changes and moved transforms to the Bullet world.
  void SyncTransforms();

  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  int jointCount() const { return static_cast<int>(joints_.size()); }
  int64_t stepCount() const { return stepCount_; }

  /// With checks on (tests and soak runs; off by default, as they walk every
  /// pair and manifold), every world checks after each step and each object
  /// entering or leaving Bullet's world that no pair or contact manifold names
  /// an object outside it, and logs an error for each finding. Process-wide.
  static void SetMembershipChecks(bool on);
  static bool membershipChecks();
  /// Pairs and manifolds found naming an object outside their world since start-up.
  static int64_t membershipFaults();

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Joint;
  struct Impl;

  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);
  void AddJoint(Joint* joint);
  void RemoveJoint(Joint* joint);
  /// Bodies moved by code since the last step keep their new pose.
  void NoteBodyPoseWritten(Rigidbody* body);
  void MarkBodyDirty(Rigidbody* body);
  void MarkColliderDirty(Collider* collider);
  void RefreshFiltering(Rigidbody* body);

  void ApplyStructure();
  void RebuildBody(Rigidbody* body);
  void PlaceCollider(Collider* collider);
  void DetachCollider(Collider* collider);
  void AttachCollider(Collider* collider);
  void BuildJoint(Joint* joint);
  void DropJoint(Joint* joint);
  void DropJointsOf(Rigidbody* body);
  void SyncFromTransforms(bool designerValues);
  /// What a query needs of SyncTransforms: nothing when nothing moved since
  /// the last sync, and no body bounds when `mask` sees no body.
  void SyncForQuery(LayerMask mask);
  /// The layers of every collider on a body, solid or riding trigger.
  uint32_t BodyLayers();
  void WriteBackPoses();
  void SyncRidingTriggers();
  /// This step's touching pairs and the events they raise against the last step's.
  void CollectPairs();
  /// Every touching point of the step, between two colliders in key order, sorted.
  void GatherContacts();
  /// Enter, stay and exit events from the gathered contacts and the last step's pairs.
  void DiffPairs();
  void CorrectFreeFlight(float dt);
  void ProjectJoints();
  void DeliverEvents();

  std::unique_ptr<Impl> impl_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Joint*> joints_;
  Vector3 gravity_{0, -9.81f, 0};
  float continuousThreshold_ = 0;
  uint32_t collisionMask_[Layers::kCount];
  int64_t stepCount_ = 0;
  uint64_t syncedTransforms_ = 0;  // Transform::anyChangeStamp() at the last sync
  uint32_t bodyLayers_ = 0;
  bool bodyLayersDirty_ = true;
  bool bodyWorkPending_ = true;  // a kinematic move or an angular acceleration waits for the sync
  bool attachmentsDirty_ = false;
  bool structureDirty_ = false;
  bool bodyOrderDirty_ = false;
  bool delivering_ = false;
};

}  // namespace engine
