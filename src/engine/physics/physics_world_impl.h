#pragma once

// The Bullet side of the physics world, shared by its source files only.

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace physics_detail {

// What a Bullet collision object stands for (its user index).
inline constexpr int kColliderObject = 1;
inline constexpr int kBodyObject = 2;

// Solids a hair apart still count as touching, so a body resting on the
// ground does not flicker between exit and enter as the solver settles it.
inline constexpr float kContactOffset = 0.01f;

// Rays longer than this lose precision in single floats; nothing in a level is farther.
inline constexpr float kLongestQuery = 1e5f;

inline constexpr float kJointErp = 0.8f;

enum class PairKind : uint8_t { Contact = 0, Trigger = 1 };
enum class Phase : uint8_t { Enter, Stay, Exit };

// A collider's place in the order its pairs' events are delivered in: its
// creation, so a level replays the same however many were played before it
// in the process (an object's slot comes from what earlier scenes freed).
inline uint64_t KeyOf(const Collider* c) { return c->creationIndex(); }

}  // namespace physics_detail

// Only the world's own source files include this header.
using namespace physics_detail;

struct PhysicsWorld::Impl {
  // Bullet's world, with its predictive contacts within reach. Bullet keeps
  // them until the next step, naming bodies that may have left the world (and
  // been freed) in between. Right after the step, once its contacts are read,
  // each is emptied and made to name no object; its slot in the dispatcher's
  // list is still given back where Bullet gives it back, at the start of the
  // next step, because giving it back earlier reorders that list and with it
  // the solver's work: every seeded run would play out differently.
  struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void RetirePredictiveContacts() {
      for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        m_predictiveManifolds[i]->clearManifold();
        m_predictiveManifolds[i]->setBodies(nullptr, nullptr);
      }
    }

   protected:
    // As Bullet's own, but the list keeps its memory instead of being freed
    // and regrown every step.
    void createPredictiveContacts(btScalar timeStep) override {
      for (int i = 0; i < m_predictiveManifolds.size(); ++i)
        m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
      m_predictiveManifolds.resize(0);
      if (m_nonStaticRigidBodies.size() > 0) {
        createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(),
                                         timeStep);
      }
    }
  };

  // Bullet's solver, with its working lists grown ahead. They grow by
  // doubling whenever a step holds more contacts or joint rows than any step
  // before; a race reaches its most only now and then, long after the start,
  // and each such step would touch the heap.
  struct Solver : btSequentialImpulseConstraintSolver {
    Solver() {
      m_tmpSolverBodyPool.reserve(kSolverBodies);
      m_tmpSolverContactConstraintPool.reserve(kSolverContactRows);
      m_tmpSolverContactFrictionConstraintPool.reserve(kSolverContactRows);
      m_tmpSolverNonContactConstraintPool.reserve(kSolverJointRows);
      m_orderTmpConstraintPool.reserve(kSolverContactRows);
      m_orderFrictionConstraintPool.reserve(kSolverContactRows);
      m_orderNonContactConstraintPool.reserve(kSolverJointRows);
      m_tmpConstraintSizesPool.reserve(kSolverJointRows);
    }
  };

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
    int group = 0;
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

  // Room for the broadphase's pairing walk: a course of steps and a few
  // hundred moving boxes stay well inside it.
  static constexpr int kPairingStackEntries = 4096;
  // A level's 21 figures, their joints and what they stand on, with room.
  static constexpr int kSolverBodies = 512;
  static constexpr int kSolverContactRows = 1024;
  static constexpr int kSolverJointRows = 2048;
  static constexpr int kTouchingPairs = 512;

  explicit Impl(PhysicsWorld* owner)
      : dispatcher(&configuration),
        world(&dispatcher, &broadphase, &solver, &configuration),
        placeholder(0.01f) {
    filter.owner = owner;
    self = owner;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders are many and rarely move; their boxes are refreshed
    // by hand when they do.
    world.setForceUpdateAllAabbs(false);
    PrepareBroadphase();
    // The step's pairs and events likewise: the most touching pairs of a
    // race come late, when the pack bunches up on the steps.
    raw.reserve(kSolverContactRows);
    current.reserve(kTouchingPairs);
    previous.reserve(kTouchingPairs);
    events.reserve(kTouchingPairs);
    world.getSolverInfo().m_numIterations = 10;
    gCompoundChildShapePairCallback = &Impl::ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &Impl::ChildPairAllowed;
  }

  // Also after the broadphase is emptied and reset, which turns the pairing
  // back to Bullet's default and frees the walk's stack.
  void PrepareBroadphase() {
    // Moved boxes are paired once per step, the moving tree against itself
    // and the still one, instead of each moved box against both trees as it
    // moves: with every limb of every figure moving past its margin each
    // step, that was a fifth of the physics.
    broadphase.m_deferedcollide = true;
    // The tree walk's stack grows by doubling when a walk goes deeper than
    // any before; grown here, a steady step never touches the heap for it.
    for (btDbvt& tree : broadphase.m_sets) tree.m_stkStack.reserve(kPairingStackEntries);
  }

  static bool PairLess(uint64_t a1, uint64_t b1, PairKind k1, uint64_t a2, uint64_t b2,
                       PairKind k2) {
    if (a1 != a2) return a1 < a2;
    if (b1 != b2) return b1 < b2;
    return k1 < k2;
  }

  template <typename X, typename Y>
  static bool Before(const X& x, const Y& y) {
    return PairLess(x.keyA, x.keyB, x.kind, y.keyA, y.keyB, y.kind);
  }
  // Adds the pair whose contacts start at raw[first] to this step's pairs
  // with its event; returns the index past its contacts.
  size_t AddTouchingPair(size_t first, Phase phase);

  Side Describe(const btCollisionObject* object) const {
    Side side;
    if (object->getUserIndex() == kBodyObject) {
      auto* rb = static_cast<Rigidbody*>(object->getUserPointer());
      side.body = rb;
      side.layers = rb->layerBits_;
      side.group = rb->collisionGroup_;
      side.dynamic = !rb->isKinematic_;
    } else if (object->getUserIndex() == kColliderObject) {
      auto* c = static_cast<Collider*>(object->getUserPointer());
      side.body = c->body_;
      side.layers = 1u << c->layer_;
      side.trigger = c->appliedTrigger_;
      side.group = c->body_ ? c->body_->collisionGroup_ : 0;
      side.dynamic = c->body_ && !c->body_->isKinematic_;
    }
    return side;
  }

  bool ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
    const Side a = Describe(o0);
    const Side b = Describe(o1);
    if (a.layers == 0 || b.layers == 0) return false;
    if (a.body && a.body == b.body) return false;
    if (a.group != 0 && a.group == b.group) return false;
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
        if ((component->kindBits() & Rigidbody::kComponentKindBits) == 0) continue;
        auto* candidate = static_cast<Rigidbody*>(component.get());
        if (!candidate->isDestroyed() && candidate->world_ == self) return candidate;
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
    if (object->getUserIndex() == kColliderObject)
      return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    auto* rb = static_cast<Rigidbody*>(object->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(rb->solids_.size()))
      return rb->solids_[childIndex];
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
      // A body none of whose parts the mask sees is not even tested.
      return !rb->solids_.empty() && (rb->layerBits_ & mask.value) != 0;
    }
    return false;
  }

  struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, LayerMask m, bool triggers)
        : ClosestRayResultCallback(from, to), mask(m), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return SeenByQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                         hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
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
      return SeenByQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                         hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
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
    OverlapCallback(const btCollisionObject* probeObject, LayerMask m, bool triggers,
                    std::vector<Collider*>& out)
        : probe(probeObject), mask(m), hitTriggers(triggers), results(out), first(out.size()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return SeenByQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                         hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
      if (cp.getDistance() > 0) return 0;
      const bool probeFirst = w0->getCollisionObject() == probe;
      const btCollisionObject* other =
          probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
      Collider* c = ColliderOf(other, probeFirst ? index1 : index0);
      if (!c || !mask.Contains(c->gameObject()->layer()) || (c->isTrigger && !hitTriggers))
        return 0;
      if (std::find(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(), c) ==
          results.end()) {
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

  // ---- the objects in the Bullet world (physics_membership.cpp) ----
  // Every object enters and leaves the Bullet world through these, so the
  // live set below is exact and no pair or manifold outlives its object.
  void AddObject(btCollisionObject* object);
  void AddBody(btRigidBody* body);
  void RemoveObject(btCollisionObject* object, const char* operation);
  void RemoveBody(btRigidBody* body, const char* operation);
  // Once the last object has left, the broadphase and solver forget what
  // they kept of it.
  void ForgetHistoryIfEmpty();
  // Drops the object's pairs and the contacts found for them, while it stays
  // in the world: before its shape changes under them.
  void ForgetPairs(btCollisionObject* object, const char* operation);
  // Compares pointers only: a stale object is never read through.
  bool IsLive(const btCollisionObject* object) const {
    auto at = std::lower_bound(live.begin(), live.end(), object, std::less<>());
    return at != live.end() && *at == object;
  }
  // With checks on, counts the pairs and manifolds that name an object
  // outside the world and logs the operation after which it found them.
  void CheckMembership(const char* operation) const;

  PhysicsWorld* self = nullptr;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  Solver solver;
  DynamicsWorld world;
  // The Bullet world's objects, sorted by address.
  std::vector<const btCollisionObject*> live;
  PairFilter filter;
  // A body with no solid collider still needs a shape to be simulated; this
  // one is never reported (no collider stands behind it).
  btSphereShape placeholder;

  // Static colliders and their transforms side by side, so the check for
  // moved ones before every query touches little memory.
  struct StaticEntry {
    Transform* transform;
    Collider* collider;
  };
  std::vector<StaticEntry> statics;

  std::vector<RawContact> raw;
  std::vector<PairRecord> current;
  std::vector<PairRecord> previous;
  std::vector<PendingEvent> events;
  std::vector<Collider*> scratchColliders;
  std::vector<Rigidbody*> scratchBodies;
  Collision scratchCollision;
  bool aabbsStale = false;
  bool bodiesTeleported = false;
};

}  // namespace engine
