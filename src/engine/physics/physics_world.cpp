#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// What a Bullet collision object stands for (its user index).
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

// Solids a hair apart still count as touching, so a body resting on the
// ground does not flicker between exit and enter as the solver settles it.
constexpr float kContactOffset = 0.01f;

// Rays longer than this lose precision in single floats; nothing in a level is farther.
constexpr float kLongestQuery = 1e5f;

constexpr float kJointErp = 0.8f;

enum class PairKind : uint8_t { Contact = 0, Trigger = 1 };
enum class Phase : uint8_t { Enter, Stay, Exit };

uint64_t KeyOf(const Collider* c) { return (static_cast<uint64_t>(c->slot()) << 32) | c->generation(); }

}  // namespace

struct PhysicsWorld::Impl {
  struct PairFilter : btOverlapFilterCallback {
    PhysicsWorld* owner = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return owner->impl_->ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                      static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
  };

  // One collider's part in a pair test.
  struct Side {
    Rigidbody* body = nullptr;
    uint32_t layers = 0;
    bool trigger = false;
    bool dynamic = false;
  };

  // One touching point found in the last step, between two colliders in key order.
  struct RawContact {
    uint64_t keyA;
    uint64_t keyB;
    PairKind kind;
    Collider* a;
    Collider* b;
    Vector3 point;
    Vector3 normalOnA;  // from b toward a
    float separation;
  };

  struct PairRecord {
    uint64_t keyA = 0;
    uint64_t keyB = 0;
    PairKind kind = PairKind::Contact;
    Ref<Collider> a;
    Ref<Collider> b;
  };

  struct PendingEvent {
    PairRecord pair;
    Phase phase = Phase::Enter;
    int contactStart = 0;
    int contactCount = 0;
    Vector3 relativeVelocityA;  // a's velocity minus b's
  };

  explicit Impl(PhysicsWorld* owner)
      : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration), placeholder(0.01f) {
    filter.owner = owner;
    self = owner;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders are many and rarely move; their boxes are refreshed
    // by hand when they do.
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_numIterations = 10;
    gCompoundChildShapePairCallback = &Impl::ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &Impl::ChildPairAllowed;
  }

  static bool PairLess(uint64_t a1, uint64_t b1, PairKind k1, uint64_t a2, uint64_t b2, PairKind k2) {
    if (a1 != a2) return a1 < a2;
    if (b1 != b2) return b1 < b2;
    return k1 < k2;
  }

  Side Describe(const btCollisionObject* object) const {
    Side side;
    if (object->getUserIndex() == kBodyObject) {
      auto* rb = static_cast<Rigidbody*>(object->getUserPointer());
      side.body = rb;
      side.layers = rb->layerBits_;
      side.dynamic = !rb->isKinematic_;
    } else if (object->getUserIndex() == kColliderObject) {
      auto* c = static_cast<Collider*>(object->getUserPointer());
      side.body = c->body_;
      side.layers = 1u << c->layer_;
      side.trigger = c->appliedTrigger_;
      side.dynamic = c->body_ && !c->body_->isKinematic_;
    }
    return side;
  }

  bool ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
    const Side a = Describe(o0);
    const Side b = Describe(o1);
    if (a.layers == 0 || b.layers == 0) return false;
    if (a.body && a.body == b.body) return false;
    bool layersMeet = false;
    for (uint32_t bits = a.layers; bits != 0 && !layersMeet; bits &= bits - 1) {
      const int layer = __builtin_ctz(bits);
      layersMeet = (self->collisionMask_[layer] & b.layers) != 0;
    }
    if (!layersMeet) return false;
    if (!a.trigger && !b.trigger) return a.dynamic || b.dynamic;
    return a.body != nullptr || b.body != nullptr;
  }

  // The nearest body in the world on the collider's object or above it.
  Rigidbody* OwningBody(Collider* c) const {
    for (Transform* up = c->transform(); up; up = up->parent()) {
      for (const auto& component : up->gameObject()->components()) {
        auto* candidate = dynamic_cast<Rigidbody*>(component.get());
        if (candidate && !candidate->isDestroyed() && candidate->world_ == self) return candidate;
      }
    }
    return nullptr;
  }

  // The collision matrix between the parts of compound bodies: the broadphase
  // only knows the union of a body's layers.
  static bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const Collider*>(a->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!ca || !cb || !ca->world_) return true;
    return ca->world_->LayersCollide(ca->layer_, cb->layer_);
  }

  static Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    auto* rb = static_cast<Rigidbody*>(object->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(rb->solids_.size())) return rb->solids_[childIndex];
    if (rb->solids_.size() == 1) return rb->solids_[0];
    return nullptr;
  }

  // ---- query callbacks: layer mask, triggers, and the collider behind each hit ----
  static bool SeenByQuery(const btCollisionObject* object, LayerMask mask, bool hitTriggers) {
    if (object->getUserIndex() == kColliderObject) {
      auto* c = static_cast<Collider*>(object->getUserPointer());
      if (c->isTrigger && !hitTriggers) return false;
      return mask.Contains(c->gameObject()->layer());
    }
    if (object->getUserIndex() == kBodyObject) {
      auto* rb = static_cast<Rigidbody*>(object->getUserPointer());
      return !rb->solids_.empty();
    }
    return false;
  }

  struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, LayerMask m, bool triggers)
        : ClosestRayResultCallback(from, to), mask(m), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return SeenByQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
      const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = ColliderOf(result.m_collisionObject, child);
      if (!c || !mask.Contains(c->gameObject()->layer())) return m_closestHitFraction;
      collider = c;
      return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    LayerMask mask;
    bool hitTriggers;
    Collider* collider = nullptr;
  };

  struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, LayerMask m, bool triggers)
        : ClosestConvexResultCallback(from, to), mask(m), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return SeenByQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
      const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = ColliderOf(result.m_hitCollisionObject, child);
      if (!c || !mask.Contains(c->gameObject()->layer())) return m_closestHitFraction;
      collider = c;
      return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    LayerMask mask;
    bool hitTriggers;
    Collider* collider = nullptr;
  };

  struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probeObject, LayerMask m, bool triggers, std::vector<Collider*>& out)
        : probe(probeObject), mask(m), hitTriggers(triggers), results(out), first(out.size()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return SeenByQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      if (cp.getDistance() > 0) return 0;
      const bool probeFirst = w0->getCollisionObject() == probe;
      const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
      Collider* c = ColliderOf(other, probeFirst ? index1 : index0);
      if (!c || !mask.Contains(c->gameObject()->layer()) || (c->isTrigger && !hitTriggers)) return 0;
      if (std::find(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(), c) == results.end()) {
        results.push_back(c);
      }
      return 0;
    }
    const btCollisionObject* probe;
    LayerMask mask;
    bool hitTriggers;
    std::vector<Collider*>& results;
    size_t first;
  };



  PhysicsWorld* self = nullptr;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  PairFilter filter;
  // A body with no solid collider still needs a shape to be simulated; this
  // one is never reported (no collider stands behind it).
  btSphereShape placeholder;

  std::vector<RawContact> raw;
  std::vector<PairRecord> current;
  std::vector<PairRecord> previous;
  std::vector<PendingEvent> events;
  std::vector<Collider*> scratchColliders;
  std::vector<Rigidbody*> scratchBodies;
  Collision scratchCollision;
  bool aabbsStale = false;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this)) {
  for (uint32_t& mask : collisionMask_) mask = 0xFFFFFFFFu;
  impl_->world.setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
  // Scene::Clear frees the objects before the systems, so normally nothing is
  // left; anything that is gets cut loose so it never points at a dead world.
  for (Joint* j : std::vector<Joint*>(joints_)) RemoveJoint(j);
  for (Collider* c : std::vector<Collider*>(colliders_)) RemoveCollider(c);
  for (Rigidbody* rb : std::vector<Rigidbody*>(bodies_)) RemoveBody(rb);
}

// ---- settings ----

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  impl_->world.setGravity(ToBt(gravity));
  for (Rigidbody* rb : bodies_) {
    if (!rb->isKinematic_ && rb->useGravity_) rb->body_->activate(true);
  }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
    Log::Warning("Physics : IgnoreLayerCollision : layers " + std::to_string(a) + " and " + std::to_string(b) +
                 " must lie in 0..31");
    return;
  }
  if (GetIgnoreLayerCollision(a, b) == ignore) return;
  if (ignore) {
    collisionMask_[a] &= ~(1u << b);
    collisionMask_[b] &= ~(1u << a);
  } else {
    collisionMask_[a] |= 1u << b;
    collisionMask_[b] |= 1u << a;
  }
  // Pairs are filtered when they are found; re-finding all of them applies the new matrix.
  for (Rigidbody* rb : bodies_) {
    if (rb->inWorld_) impl_->world.refreshBroadphaseProxy(rb->body_.get());
  }
  for (Collider* c : colliders_) {
    if (c->object_) impl_->world.refreshBroadphaseProxy(c->object_.get());
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
  return (collisionMask_[a] & (1u << b)) == 0;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
  return (collisionMask_[a] & (1u << b)) != 0;
}

// ---- registration ----

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->world_) return;
  c->world_ = this;
  c->registryIndex_ = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
  AttachCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  if (c->world_ != this) return;
  DetachCollider(c);
  const int index = c->registryIndex_;
  if (index >= 0 && index < static_cast<int>(colliders_.size()) && colliders_[index] == c) {
    colliders_[index] = colliders_.back();
    colliders_[index]->registryIndex_ = index;
    colliders_.pop_back();
  }
  c->registryIndex_ = -1;
  c->world_ = nullptr;
  c->shape_.reset();
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
  if (rb->world_) return;
  rb->world_ = this;
  rb->registryIndex_ = static_cast<int>(bodies_.size());
  bodies_.push_back(rb);
  rb->shapeDirty_ = true;
  rb->stamp_ = 0;
  // Colliders already in the world under this body now belong to it.
  attachmentsDirty_ = true;
  structureDirty_ = true;
  bodyOrderDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  if (rb->world_ != this) return;
  DropJointsOf(rb);
  impl_->scratchColliders = rb->solids_;
  impl_->scratchColliders.insert(impl_->scratchColliders.end(), rb->triggers_.begin(), rb->triggers_.end());
  for (Collider* c : impl_->scratchColliders) DetachCollider(c);
  rb->solids_.clear();
  rb->triggers_.clear();
  if (rb->inWorld_) impl_->world.removeRigidBody(rb->body_.get());
  rb->inWorld_ = false;
  const int index = rb->registryIndex_;
  if (index >= 0 && index < static_cast<int>(bodies_.size()) && bodies_[index] == rb) {
    bodies_[index] = bodies_.back();
    bodies_[index]->registryIndex_ = index;
    bodies_.pop_back();
  }
  rb->registryIndex_ = -1;
  rb->world_ = nullptr;
  // Its colliders (if they stay) become static or join a body further up.
  attachmentsDirty_ = true;
  structureDirty_ = true;
  bodyOrderDirty_ = true;
}

void PhysicsWorld::AddJoint(Joint* joint) {
  if (joint->world_) return;
  joint->world_ = this;
  joint->registryIndex_ = static_cast<int>(joints_.size());
  joints_.push_back(joint);
  joint->dirty_ = true;
  structureDirty_ = true;
  bodyOrderDirty_ = true;
}

void PhysicsWorld::RemoveJoint(Joint* joint) {
  if (joint->world_ != this) return;
  DropJoint(joint);
  const int index = joint->registryIndex_;
  if (index >= 0 && index < static_cast<int>(joints_.size()) && joints_[index] == joint) {
    joints_[index] = joints_.back();
    joints_[index]->registryIndex_ = index;
    joints_.pop_back();
  }
  joint->registryIndex_ = -1;
  joint->world_ = nullptr;
}

void PhysicsWorld::NoteBodyPoseWritten(Rigidbody* rb) { rb->stamp_ = rb->transform()->changeStamp(); }

void PhysicsWorld::MarkBodyDirty(Rigidbody* rb) {
  rb->shapeDirty_ = true;
  structureDirty_ = true;
}

void PhysicsWorld::MarkColliderDirty(Collider* c) {
  DetachCollider(c);
  AttachCollider(c);
}

void PhysicsWorld::RefreshFiltering(Rigidbody* rb) {
  if (rb->inWorld_) impl_->world.refreshBroadphaseProxy(rb->body_.get());
  for (Collider* c : rb->triggers_) {
    if (c->object_) impl_->world.refreshBroadphaseProxy(c->object_.get());
  }
}

// ---- structure ----

namespace {

// The pose of `t` relative to the pose (p, q).
void Relative(const Vector3& p, const Quaternion& q, const Vector3& worldPos, const Quaternion& worldRot,
              Vector3& outPos, Quaternion& outRot) {
  const Quaternion inv = Quaternion::Inverse(q);
  outPos = inv * (worldPos - p);
  outRot = (inv * worldRot).normalized();
}

}  // namespace

void PhysicsWorld::DetachCollider(Collider* c) {
  if (c->object_) {
    impl_->world.removeCollisionObject(c->object_.get());
    c->object_.reset();
  }
  if (Rigidbody* rb = c->body_) {
    auto& solids = rb->solids_;
    auto at = std::find(solids.begin(), solids.end(), c);
    // The body may carry this very shape; it must not outlive the collider.
    if (rb->body_->getCollisionShape() == c->shape_.get()) rb->body_->setCollisionShape(rb->compound_.get());
    if (at != solids.end()) {
      // Swap-remove in step with the compound, so its children and this list
      // agree (and no child outlives its collider's shape) until the rebuild.
      const int index = static_cast<int>(at - solids.begin());
      if (rb->compound_ && index < rb->compound_->getNumChildShapes() &&
          rb->compound_->getChildShape(index) == c->shape_.get()) {
        rb->compound_->removeChildShapeByIndex(index);
        *at = solids.back();
        solids.pop_back();
        if (index < static_cast<int>(solids.size())) solids[static_cast<size_t>(index)]->childIndex_ = index;
      } else {
        solids.erase(at);
      }
      MarkBodyDirty(rb);
    }
    auto& triggers = rb->triggers_;
    auto t = std::find(triggers.begin(), triggers.end(), c);
    if (t != triggers.end()) triggers.erase(t);
  }
  c->body_ = nullptr;
  c->childIndex_ = -1;
}

void PhysicsWorld::AttachCollider(Collider* c) {
  Transform* t = c->transform();
  c->appliedKey_ = c->CurrentShapeKey();
  c->appliedScale_ = t->lossyScale();
  c->appliedTrigger_ = c->isTrigger;
  c->layer_ = std::clamp(c->gameObject()->layer(), 0, Layers::kCount - 1);
  c->shape_ = c->BuildShape(c->offset_);
  c->shape_->setUserPointer(c);
  c->stamp_ = t->changeStamp();

  Rigidbody* rb = impl_->OwningBody(c);
  c->body_ = rb;
  const Vector3 center = t->position() + t->rotation() * c->offset_;
  if (rb) {
    Transform* bt = rb->transform();
    Relative(bt->position(), bt->rotation(), center, t->rotation(), c->localPosition_, c->localRotation_);
  } else {
    c->localPosition_ = center;
    c->localRotation_ = t->rotation();
  }

  if (rb && !c->appliedTrigger_) {
    rb->solids_.push_back(c);
    MarkBodyDirty(rb);
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c->shape_.get());
  object->setUserPointer(c);
  object->setUserIndex(kColliderObject);
  int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE * (c->appliedTrigger_ ? 1 : 0);
  if (rb) {
    // A trigger riding on a body is moved along with it before each step.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    object->setActivationState(DISABLE_DEACTIVATION);
    rb->triggers_.push_back(c);
    const btTransform bodyWorld = rb->inWorld_ ? rb->body_->getWorldTransform() : btTransform::getIdentity();
    const btTransform pivot = bodyWorld * btTransform(btQuaternion::getIdentity(), ToBt(-rb->centerOfMass_));
    object->setWorldTransform(rb->inWorld_ ? pivot * ToBt(c->localPosition_, c->localRotation_)
                                           : ToBt(center, t->rotation()));
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    object->setActivationState(ISLAND_SLEEPING);
    object->setWorldTransform(ToBt(center, t->rotation()));
  }
  object->setCollisionFlags(flags);
  object->setFriction(0.6f);
  c->object_ = std::move(object);
  impl_->world.addCollisionObject(c->object_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::PlaceCollider(Collider* c) {
  Transform* t = c->transform();
  c->localPosition_ = t->position() + t->rotation() * c->offset_;
  c->localRotation_ = t->rotation();
  c->object_->setWorldTransform(ToBt(c->localPosition_, c->localRotation_));
  impl_->world.updateSingleAabb(c->object_.get());
  c->stamp_ = t->changeStamp();
  // Bodies asleep on it must notice that it moved.
  const int manifolds = impl_->dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = impl_->dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* other = nullptr;
    if (m->getBody0() == c->object_.get()) other = m->getBody1();
    if (m->getBody1() == c->object_.get()) other = m->getBody0();
    if (other) const_cast<btCollisionObject*>(other)->activate(true);
  }
}

void PhysicsWorld::RebuildBody(Rigidbody* rb) {
  rb->shapeDirty_ = false;
  Transform* t = rb->transform();
  btRigidBody* body = rb->body_.get();
  // The pivot pose: the physics pose when the body is simulated, else the transform.
  Vector3 pivotPos = t->position();
  Quaternion pivotRot = t->rotation();
  if (rb->inWorld_) {
    const btTransform pivot =
        body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-rb->centerOfMass_));
    pivotPos = FromBt(pivot.getOrigin());
    pivotRot = FromBt(pivot.getRotation());
    impl_->world.removeRigidBody(body);
    rb->inWorld_ = false;
  }

  // The centre of mass is the centre of the colliders' volume.
  Vector3 weighted;
  float volume = 0;
  uint32_t layers = 0;
  for (Collider* c : rb->solids_) {
    btVector3 mn, mx;
    c->shape_->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 extent = mx - mn;
    const float v = std::max(1e-6f, static_cast<float>(extent.x() * extent.y() * extent.z()));
    weighted = weighted + c->localPosition_ * v;
    volume += v;
    layers |= 1u << c->layer_;
  }
  rb->centerOfMass_ = volume > 0 ? weighted / volume : Vector3::zero();
  rb->layerBits_ = layers;

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(rb->solids_.size()));
  for (size_t i = 0; i < rb->solids_.size(); ++i) {
    Collider* c = rb->solids_[i];
    c->childIndex_ = static_cast<int>(i);
    compound->addChildShape(ToBt(c->localPosition_ - rb->centerOfMass_, c->localRotation_), c->shape_.get());
  }
  if (rb->solids_.empty()) compound->addChildShape(btTransform::getIdentity(), &impl_->placeholder);
  rb->compound_ = std::move(compound);
  // A body of one collider, unturned on it, carries that shape itself: Bullet
  // sweeps only convex shapes for continuous detection and computes their
  // true inertia. Otherwise the compound stands in.
  const bool single = rb->solids_.size() == 1 &&
                      std::fabs(rb->solids_[0]->localRotation_.w) > 0.999999f &&
                      (rb->solids_[0]->localPosition_ - rb->centerOfMass_).sqrMagnitude() < 1e-12f;
  body->setCollisionShape(single ? rb->solids_[0]->shape_.get() : static_cast<btCollisionShape*>(rb->compound_.get()));

  const btTransform world = ToBt(pivotPos + pivotRot * rb->centerOfMass_, pivotRot);
  body->setWorldTransform(world);
  body->setInterpolationWorldTransform(world);
  rb->ApplyMassProperties();
  rb->ApplyFactors();
  rb->ApplyCollisionDetection();
  impl_->world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  rb->inWorld_ = true;
  // addRigidBody hands out the world's gravity; a body that opts out keeps none.
  rb->ApplyMassProperties();
  rb->stamp_ = t->changeStamp();
  // Joints hold frames in the centre-of-mass frame, which may have moved.
  for (Joint* j : joints_) {
    if (j->builtSelf_ == rb || j->builtOther_ == rb) DropJoint(j);
  }
}

void PhysicsWorld::BuildJoint(Joint* j) {
  // Stays dirty until built: it is tried again whenever bodies come or go.
  Rigidbody* self = j->GetComponent<Rigidbody>();
  if (!self || self->world_ != this || !self->inWorld_) return;
  Rigidbody* other = j->connectedBody.Get();
  if (!other && !(j->connectedBody == Ref<Rigidbody>())) {
    // Its body is gone: holding on to the world instead would pin a limb in the air.
    if (!j->warnedMissingBody_) {
      Log::Warning("Joint : Build : the body connected to '" + j->gameObject()->name() + "' is destroyed; the joint is off");
      j->warnedMissingBody_ = true;
    }
    return;
  }
  if (other && (other->world_ != this || !other->inWorld_)) return;
  if (other == self) {
    Log::Warning("Joint : Build : '" + j->gameObject()->name() + "' is connected to its own body");
    return;
  }
  Transform* ts = self->transform();
  if (!j->framesFixed_) {
    const Vector3 anchorWorld = j->transform()->TransformPoint(j->anchor);
    Vector3 x = j->transform()->TransformDirection(j->axis).normalized();
    if (x.sqrMagnitude() < 0.5f) x = ts->right();
    const Vector3 hint = j->transform()->TransformDirection(j->SecondaryAxis());
    Vector3 y = hint - x * Vector3::Dot(hint, x);
    if (y.sqrMagnitude() < 1e-6f) {
      const Vector3 fallback = std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::right();
      y = fallback - x * Vector3::Dot(fallback, x);
    }
    y = y.normalized();
    const Vector3 z = Vector3::Cross(x, y);
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion q;
    basis.getRotation(q);
    const Quaternion frameRot = FromBt(q).normalized();
    Relative(ts->position(), ts->rotation(), anchorWorld, frameRot, j->framePositionSelf_, j->frameRotationSelf_);
    if (other) {
      Transform* to = other->transform();
      Relative(to->position(), to->rotation(), anchorWorld, frameRot, j->framePositionOther_, j->frameRotationOther_);
    } else {
      j->framePositionOther_ = anchorWorld;
      j->frameRotationOther_ = frameRot;
    }
    j->framesFixed_ = true;
  }
  const btTransform frameSelf = ToBt(j->framePositionSelf_ - self->centerOfMass_, j->frameRotationSelf_);
  btTransform frameOther = ToBt(j->framePositionOther_, j->frameRotationOther_);
  if (other) frameOther = ToBt(j->framePositionOther_ - other->centerOfMass_, j->frameRotationOther_);
  btRigidBody& otherBody = other ? *other->body_ : btTypedConstraint::getFixedBody();
  j->constraint_ = j->Build(*self->body_, otherBody, frameSelf, frameOther);
  if (!j->constraint_) return;
  // Joints of a tumbling figure take hard knocks; they pull their anchors
  // back together within a few steps instead of the solver's default drift.
  for (int axis = 0; axis < 3; ++axis) {
    j->constraint_->setParam(BT_CONSTRAINT_ERP, kJointErp, axis);
    j->constraint_->setParam(BT_CONSTRAINT_STOP_ERP, kJointErp, axis);
  }
  impl_->world.addConstraint(j->constraint_.get(), !j->enableCollision);
  j->dirty_ = false;
  j->warnedMissingBody_ = false;
  j->builtSelf_ = self;
  j->builtOther_ = other;
  // Pairs between the two bodies found before the joint existed must go.
  if (other && !j->enableCollision && self->body_->getBroadphaseHandle() && other->body_->getBroadphaseHandle()) {
    impl_->world.getPairCache()->removeOverlappingPair(self->body_->getBroadphaseHandle(),
                                                       other->body_->getBroadphaseHandle(), &impl_->dispatcher);
  }
}

void PhysicsWorld::DropJoint(Joint* j) {
  if (j->constraint_) {
    impl_->world.removeConstraint(j->constraint_.get());
    j->constraint_.reset();
  }
  j->builtSelf_ = nullptr;
  j->builtOther_ = nullptr;
  j->dirty_ = true;
  structureDirty_ = true;
}

void PhysicsWorld::DropJointsOf(Rigidbody* rb) {
  for (Joint* j : joints_) {
    if (j->builtSelf_ == rb || j->builtOther_ == rb) DropJoint(j);
  }
}

void PhysicsWorld::ApplyStructure() {
  if (attachmentsDirty_) {
    attachmentsDirty_ = false;
    // Copy: re-attaching does not change the list, but keeps this safe if it ever does.
    impl_->scratchColliders = colliders_;
    for (Collider* c : impl_->scratchColliders) {
      Rigidbody* wanted = impl_->OwningBody(c);
      const bool placed = c->body_ || c->object_;
      if (placed && wanted == c->body_) continue;
      DetachCollider(c);
      AttachCollider(c);
    }
  }
  if (bodyOrderDirty_) {
    bodyOrderDirty_ = false;
    // Parents write their pose before their children, so a child's world
    // pose is not disturbed after it is written.
    for (Rigidbody* rb : bodies_) {
      int depth = 0;
      for (Transform* up = rb->transform()->parent(); up; up = up->parent()) ++depth;
      rb->depth_ = depth;
    }
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->registryIndex_ = static_cast<int>(i);
    // Joints project their bodies back in the same order, parents first.
    auto depthOf = [](const Joint* j) {
      int depth = 0;
      for (Transform* up = j->transform()->parent(); up; up = up->parent()) ++depth;
      return depth;
    };
    std::stable_sort(joints_.begin(), joints_.end(),
                     [&](const Joint* a, const Joint* b) { return depthOf(a) < depthOf(b); });
    for (size_t i = 0; i < joints_.size(); ++i) joints_[i]->registryIndex_ = static_cast<int>(i);
  }
  if (!structureDirty_) return;
  structureDirty_ = false;
  for (Rigidbody* rb : bodies_) {
    if (rb->shapeDirty_) RebuildBody(rb);
  }
  for (Joint* j : joints_) {
    if (!j->constraint_ && j->dirty_) BuildJoint(j);
  }
}

// ---- per-step syncing ----

void PhysicsWorld::SyncFromTransforms() {
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i];
    Transform* t = c->transform();
    const uint64_t stamp = t->changeStamp();
    bool rebuild = c->isTrigger != c->appliedTrigger_ || c->gameObject()->layer() != c->layer_ ||
                   !(c->CurrentShapeKey() == c->appliedKey_);
    if (!rebuild && stamp != c->stamp_ && !c->body_) {
      if (!(t->lossyScale() == c->appliedScale_)) {
        rebuild = true;
      } else if (c->object_) {
        PlaceCollider(c);
      }
    }
    if (rebuild) {
      DetachCollider(c);
      AttachCollider(c);
    }
  }
  ApplyStructure();
  for (Rigidbody* rb : bodies_) {
    if (!rb->inWorld_) continue;
    btRigidBody* body = rb->body_.get();
    Transform* t = rb->transform();
    const uint64_t stamp = t->changeStamp();
    if (stamp != rb->stamp_) {
      rb->stamp_ = stamp;
      const btTransform world = ToBt(t->position() + t->rotation() * rb->centerOfMass_, t->rotation());
      body->setWorldTransform(world);
      if (!rb->isKinematic_) {
        // Moved by hand: a teleport, velocity kept, drawn at once where it went.
        body->setInterpolationWorldTransform(world);
        body->activate(true);
        rb->previousPosition_ = t->position();
        rb->previousRotation_ = t->rotation();
      }
      impl_->aabbsStale = true;
    }
    if (rb->isKinematic_ && (rb->hasPendingMovePosition_ || rb->hasPendingMoveRotation_)) {
      btTransform world = body->getWorldTransform();
      const Quaternion rot = rb->hasPendingMoveRotation_ ? rb->pendingMoveRotation_ : FromBt(world.getRotation());
      const Vector3 pivot = rb->hasPendingMovePosition_
                                ? rb->pendingMovePosition_
                                : FromBt(world.getOrigin()) - FromBt(world.getRotation()) * rb->centerOfMass_;
      body->setWorldTransform(ToBt(pivot + rot * rb->centerOfMass_, rot));
      impl_->aabbsStale = true;
    }
  }
}

void PhysicsWorld::SyncRidingTriggers() {
  for (Rigidbody* rb : bodies_) {
    if (rb->triggers_.empty() || !rb->inWorld_) continue;
    const btTransform pivot =
        rb->body_->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-rb->centerOfMass_));
    for (Collider* c : rb->triggers_) {
      if (c->object_) c->object_->setWorldTransform(pivot * ToBt(c->localPosition_, c->localRotation_));
    }
  }
}

void PhysicsWorld::SyncTransforms() {
  SyncFromTransforms();
  SyncRidingTriggers();
  if (impl_->aabbsStale) {
    impl_->aabbsStale = false;
    impl_->world.updateAabbs();
  }
}

void PhysicsWorld::WriteBackPoses() {
  for (Rigidbody* rb : bodies_) {
    if (!rb->inWorld_) continue;
    btRigidBody* body = rb->body_.get();
    Transform* t = rb->transform();
    if (rb->isKinematic_) {
      if (rb->hasPendingMovePosition_ || rb->hasPendingMoveRotation_) {
        const btTransform& w = body->getWorldTransform();
        const Quaternion rot = FromBt(w.getRotation());
        t->SetPositionAndRotation(FromBt(w.getOrigin()) - rot * rb->centerOfMass_, rot);
      }
      rb->hasPendingMovePosition_ = false;
      rb->hasPendingMoveRotation_ = false;
      continue;
    }
    // The solver knows no speed limit for spinning; the body does.
    btVector3 w = body->getAngularVelocity();
    const btScalar spin = w.length();
    if (spin > rb->maxAngularVelocity_ && spin > 0) body->setAngularVelocity(w * (rb->maxAngularVelocity_ / spin));
    if (!body->isActive() || rb->interpolation_ == RigidbodyInterpolation::Interpolate) continue;
    const btTransform& world = body->getWorldTransform();
    const Quaternion rot = FromBt(world.getRotation());
    t->SetPositionAndRotation(FromBt(world.getOrigin()) - rot * rb->centerOfMass_, rot);
  }
  for (Rigidbody* rb : bodies_) rb->stamp_ = rb->transform()->changeStamp();
}

void PhysicsWorld::PreRender() {
  bool any = false;
  for (Rigidbody* rb : bodies_) {
    rb->stampMatched_ = rb->stamp_ == rb->transform()->changeStamp();
    any = any || (rb->interpolation_ == RigidbodyInterpolation::Interpolate && rb->inWorld_ && !rb->isKinematic_);
  }
  if (!any) return;
  const float fixed = Time::fixedDeltaTime();
  const float alpha =
      fixed > 0 ? std::clamp(static_cast<float>((Time::time() - Time::fixedTime()) / fixed), 0.0f, 1.0f) : 1.0f;
  for (Rigidbody* rb : bodies_) {
    if (rb->interpolation_ != RigidbodyInterpolation::Interpolate || !rb->inWorld_ || rb->isKinematic_) continue;
    const btTransform& world = rb->body_->getWorldTransform();
    const Quaternion rot = FromBt(world.getRotation());
    const Vector3 pos = FromBt(world.getOrigin()) - rot * rb->centerOfMass_;
    rb->transform()->SetPositionAndRotation(Vector3::Lerp(rb->previousPosition_, pos, alpha),
                                            Quaternion::Slerp(rb->previousRotation_, rot, alpha));
  }
  // What moved only because of these writes is not a move by hand.
  for (Rigidbody* rb : bodies_) {
    if (rb->stampMatched_) rb->stamp_ = rb->transform()->changeStamp();
  }
}

// ---- stepping ----

void PhysicsWorld::FixedStep(float fixedDeltaTime) { Step(fixedDeltaTime); }

void PhysicsWorld::Step(float dt) {
  if (dt <= 0) return;
  SyncFromTransforms();
  SyncRidingTriggers();
  for (Rigidbody* rb : bodies_) {
    if (!rb->inWorld_) continue;
    if (rb->appliedDt_ != dt) rb->ApplyDamping(dt);
    btRigidBody* body = rb->body_.get();
    rb->preStepVelocity_ = FromBt(body->getLinearVelocity());
    const btTransform& world = body->getWorldTransform();
    rb->previousRotation_ = FromBt(world.getRotation());
    rb->previousPosition_ = FromBt(world.getOrigin()) - rb->previousRotation_ * rb->centerOfMass_;
  }
  // One internal step of exactly dt: no accumulator, so runs replay exactly.
  impl_->world.stepSimulation(dt, 0, dt);
  CollectPairs();
  CorrectFreeFlight(dt);
  ProjectJoints();
  ++stepCount_;
  WriteBackPoses();
  SyncRidingTriggers();
  impl_->aabbsStale = true;
  DeliverEvents();
}

void PhysicsWorld::CorrectFreeFlight(float dt) {
  // Bullet moves a body by its end-of-step velocity, so under gravity alone
  // it falls (n + 1) / n too far after n steps: 2 % after a second. The jump
  // links and fall timings of the course use the exact ballistic formula, so
  // a body in free flight is put back on the exact parabola. Bodies touching
  // something or held by joints are left to the solver.
  const btVector3 correction = ToBt(gravity_) * (-0.5f * dt * dt);
  for (Rigidbody* rb : bodies_) {
    if (!rb->inWorld_ || rb->isKinematic_ || !rb->useGravity_ || rb->touchedStep_ == stepCount_) continue;
    btRigidBody* body = rb->body_.get();
    if (!body->isActive() || body->getNumConstraintRefs() > 0) continue;
    btTransform world = body->getWorldTransform();
    world.setOrigin(world.getOrigin() + correction * body->getLinearFactor());
    body->setWorldTransform(world);
    body->setInterpolationWorldTransform(world);
  }
}

void PhysicsWorld::ProjectJoints() {
  for (Joint* j : joints_) {
    if (!j->constraint_ || !j->enableProjection || !j->builtSelf_ || j->builtSelf_->isKinematic_) continue;
    btTypedConstraint& c = *j->constraint_;
    btVector3 pivotSelf, pivotOther;
    if (auto* cone = dynamic_cast<btConeTwistConstraint*>(&c)) {
      pivotSelf = c.getRigidBodyA().getWorldTransform() * cone->getFrameOffsetA().getOrigin();
      pivotOther = c.getRigidBodyB().getWorldTransform() * cone->getFrameOffsetB().getOrigin();
    } else if (auto* hinge = dynamic_cast<btHingeConstraint*>(&c)) {
      pivotSelf = c.getRigidBodyA().getWorldTransform() * hinge->getAFrame().getOrigin();
      pivotOther = c.getRigidBodyB().getWorldTransform() * hinge->getBFrame().getOrigin();
    } else {
      continue;
    }
    const btVector3 gap = pivotOther - pivotSelf;
    const float limit = std::max(0.0f, j->projectionDistance);
    if (gap.length2() <= limit * limit) continue;
    // Back to the limit, not all the way: the solver settles the rest.
    btRigidBody* body = j->builtSelf_->body_.get();
    btTransform world = body->getWorldTransform();
    world.setOrigin(world.getOrigin() + gap * (1 - limit / gap.length()));
    body->setWorldTransform(world);
    body->setInterpolationWorldTransform(world);
  }
}

void PhysicsWorld::CollectPairs() {
  Impl& im = *impl_;
  im.raw.clear();
  const int manifolds = im.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = im.dispatcher.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int p = 0; p < n; ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      Collider* c0 = Impl::ColliderOf(o0, pt.m_index0);
      Collider* c1 = Impl::ColliderOf(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const PairKind kind = (c0->appliedTrigger_ || c1->appliedTrigger_) ? PairKind::Trigger : PairKind::Contact;
      const float distance = pt.getDistance();
      if (distance > (kind == PairKind::Trigger ? 0.0f : kContactOffset)) continue;
      if (kind == PairKind::Contact) {
        if (c0->body_) c0->body_->touchedStep_ = stepCount_;
        if (c1->body_) c1->body_->touchedStep_ = stepCount_;
      }
      Vector3 normalOn0 = FromBt(pt.m_normalWorldOnB);
      const Vector3 point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
      uint64_t k0 = KeyOf(c0), k1 = KeyOf(c1);
      if (k1 < k0) {
        std::swap(k0, k1);
        std::swap(c0, c1);
        normalOn0 = -normalOn0;
      }
      im.raw.push_back({k0, k1, kind, c0, c1, point, normalOn0, distance});
    }
  }
  // Not stable_sort: it takes a heap buffer on every call. The manifolds come
  // in the same order on every run, so the sorted order replays too.
  std::sort(im.raw.begin(), im.raw.end(), [](const Impl::RawContact& x, const Impl::RawContact& y) {
    return Impl::PairLess(x.keyA, x.keyB, x.kind, y.keyA, y.keyB, y.kind);
  });

  // Compare this step's pairs with the last step's, both in key order.
  im.current.clear();
  im.events.clear();
  size_t r = 0;
  size_t prev = 0;
  auto relativeVelocity = [](const Collider* a, const Collider* b) {
    const Vector3 va = a->body_ ? a->body_->preStepVelocity_ : Vector3::zero();
    const Vector3 vb = b->body_ ? b->body_->preStepVelocity_ : Vector3::zero();
    return va - vb;
  };
  while (r < im.raw.size() || prev < im.previous.size()) {
    const bool haveNow = r < im.raw.size();
    const bool havePrev = prev < im.previous.size();
    bool takeNow = haveNow;
    bool matched = false;
    if (haveNow && havePrev) {
      const Impl::RawContact& x = im.raw[r];
      const Impl::PairRecord& y = im.previous[prev];
      if (Impl::PairLess(y.keyA, y.keyB, y.kind, x.keyA, x.keyB, x.kind)) {
        takeNow = false;
      } else if (!Impl::PairLess(x.keyA, x.keyB, x.kind, y.keyA, y.keyB, y.kind)) {
        matched = true;
      }
    }
    if (!takeNow) {
      Impl::PendingEvent e;
      e.pair = im.previous[prev++];
      e.phase = Phase::Exit;
      im.events.push_back(e);
      continue;
    }
    const size_t start = r;
    const Impl::RawContact& first = im.raw[r];
    while (r < im.raw.size() && im.raw[r].keyA == first.keyA && im.raw[r].keyB == first.keyB &&
           im.raw[r].kind == first.kind) {
      ++r;
    }
    Impl::PendingEvent e;
    e.pair.keyA = first.keyA;
    e.pair.keyB = first.keyB;
    e.pair.kind = first.kind;
    e.pair.a = first.a;
    e.pair.b = first.b;
    e.phase = matched ? Phase::Stay : Phase::Enter;
    e.contactStart = static_cast<int>(start);
    e.contactCount = static_cast<int>(r - start);
    e.relativeVelocityA = relativeVelocity(first.a, first.b);
    im.current.push_back(e.pair);
    im.events.push_back(e);
    if (matched) ++prev;
  }
  std::swap(im.previous, im.current);
}

void PhysicsWorld::DeliverEvents() {
  Impl& im = *impl_;
  delivering_ = true;
  for (size_t i = 0; i < im.events.size(); ++i) {
    const Impl::PendingEvent& e = im.events[i];
    for (int side = 0; side < 2; ++side) {
      Collider* self = (side == 0 ? e.pair.a : e.pair.b).Get();
      Collider* other = (side == 0 ? e.pair.b : e.pair.a).Get();
      if (!self || !other) break;
      if (e.pair.kind == PairKind::Contact) {
        Collision& col = im.scratchCollision;
        col.collider = other;
        col.rigidbody = other->body_;
        col.gameObject = other->gameObject();
        col.transform = other->body_ ? other->body_->transform() : other->transform();
        col.relativeVelocity = side == 0 ? e.relativeVelocityA : -e.relativeVelocityA;
        col.contacts.clear();
        for (int k = 0; k < e.contactCount; ++k) {
          const Impl::RawContact& rc = im.raw[static_cast<size_t>(e.contactStart + k)];
          col.contacts.push_back({rc.point, side == 0 ? rc.normalOnA : -rc.normalOnA, rc.separation});
        }
      }
      // The collider's own object, then the body's object when that is another one.
      GameObject* receivers[2] = {self->gameObject(), nullptr};
      if (self->body_ && self->body_->gameObject() != self->gameObject()) receivers[1] = self->body_->gameObject();
      for (GameObject* receiver : receivers) {
        if (!receiver) continue;
        // Indexed: a callback may add components to this object.
        for (size_t k = 0; k < receiver->components().size(); ++k) {
          // Either collider may have been destroyed by an earlier callback.
          if (!e.pair.a.Get() || !e.pair.b.Get()) break;
          if (receiver->isDestroyed() || !receiver->activeInHierarchy()) break;
          Component* c = receiver->components()[k].get();
          if (c->isDestroyed()) continue;
          if (e.pair.kind == PairKind::Trigger) {
            switch (e.phase) {
              case Phase::Enter: c->OnTriggerEnter(other); break;
              case Phase::Stay: c->OnTriggerStay(other); break;
              case Phase::Exit: c->OnTriggerExit(other); break;
            }
          } else {
            // Exits carry no contact points; the collision struct still names the other side.
            if (e.phase == Phase::Exit) {
              Collision& col = im.scratchCollision;
              col.collider = other;
              col.rigidbody = other->body_;
              col.gameObject = other->gameObject();
              col.transform = other->body_ ? other->body_->transform() : other->transform();
              col.relativeVelocity = Vector3::zero();
              col.contacts.clear();
            }
            const Collision& collision = im.scratchCollision;
            switch (e.phase) {
              case Phase::Enter: c->OnCollisionEnter(collision); break;
              case Phase::Stay: c->OnCollisionStay(collision); break;
              case Phase::Exit: c->OnCollisionExit(collision); break;
            }
          }
        }
      }
    }
  }
  delivering_ = false;
}

void PhysicsWorld::OnSceneUnload() {
  // The scene's objects leave the world through their own OnDisable; pairs
  // between survivors carry on. Nothing buffered may point into the old scene.
  impl_->events.clear();
  impl_->raw.clear();
}

// ---- queries ----

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggerInteraction triggers) {
  hit = RaycastHit{};
  const Vector3 dir = direction.normalized();
  if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0) || mask.value == 0) return false;
  const float length = std::min(maxDistance, kLongestQuery);
  SyncTransforms();
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * length);
  Impl::RayCallback callback(from, to, mask, triggers == QueryTriggerInteraction::Collide);
  impl_->world.rayTest(from, to, callback);
  if (!callback.hasHit() || !callback.collider) return false;
  hit.collider = callback.collider;
  hit.rigidbody = callback.collider->body_;
  hit.point = FromBt(callback.m_hitPointWorld);
  hit.normal = FromBt(callback.m_hitNormalWorld).normalized();
  hit.distance = static_cast<float>(callback.m_closestHitFraction) * length;
  return true;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  hit = RaycastHit{};
  const Vector3 dir = direction.normalized();
  if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0) || !(radius > 0) || mask.value == 0) return false;
  const float length = std::min(maxDistance, kLongestQuery);
  SyncTransforms();
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
  Impl::SweepCallback callback(from.getOrigin(), to.getOrigin(), mask, triggers == QueryTriggerInteraction::Collide);
  impl_->world.convexSweepTest(&sphere, from, to, callback);
  if (!callback.hasHit() || !callback.collider) return false;
  hit.collider = callback.collider;
  hit.rigidbody = callback.collider->body_;
  hit.point = FromBt(callback.m_hitPointWorld);
  hit.normal = FromBt(callback.m_hitNormalWorld).normalized();
  hit.distance = static_cast<float>(callback.m_closestHitFraction) * length;
  return true;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, LayerMask mask,
                                QueryTriggerInteraction triggers) {
  if (!(radius > 0) || mask.value == 0) return 0;
  SyncTransforms();
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  const size_t before = results.size();
  Impl::OverlapCallback callback(&probe, mask, triggers == QueryTriggerInteraction::Collide, results);
  impl_->world.contactTest(&probe, callback);
  return static_cast<int>(results.size() - before);
}

}  // namespace engine
