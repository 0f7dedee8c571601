// The world's life, settings, registration of components, syncing with the
// transforms and the step itself.

#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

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
    Log::Warning("Physics : IgnoreLayerCollision : layers " + std::to_string(a) + " and " +
                 std::to_string(b) + " must lie in 0..31");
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

void PhysicsWorld::SetContinuousThreshold(float metres) {
  const float value = std::isfinite(metres) ? std::max(0.0f, metres) : 0.0f;
  if (value == continuousThreshold_) return;
  continuousThreshold_ = value;
  for (Rigidbody* rb : bodies_) rb->ApplyCollisionDetection();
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
  impl_->scratchColliders.insert(impl_->scratchColliders.end(), rb->triggers_.begin(),
                                 rb->triggers_.end());
  for (Collider* c : impl_->scratchColliders) DetachCollider(c);
  rb->solids_.clear();
  rb->triggers_.clear();
  if (rb->inWorld_) impl_->RemoveBody(rb->body_.get(), "removing a body");
  rb->inWorld_ = false;
  const int index = rb->registryIndex_;
  if (index >= 0 && index < static_cast<int>(bodies_.size()) && bodies_[index] == rb) {
    bodies_[index] = bodies_.back();
    bodies_[index]->registryIndex_ = index;
    bodies_.pop_back();
  }
  rb->registryIndex_ = -1;
  rb->world_ = nullptr;
  bodyLayersDirty_ = true;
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

void PhysicsWorld::NoteBodyPoseWritten(Rigidbody* rb) {
  rb->stamp_ = rb->transform()->changeStamp();
}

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

// ---- per-step syncing ----

void PhysicsWorld::SyncFromTransforms(bool designerValues) {
  // Designer values are compared before each step; queries between steps
  // only look for moved transforms (SetTrigger and Refresh apply at once).
  if (designerValues) {
    for (size_t i = 0; i < colliders_.size(); ++i) {
      Collider* c = colliders_[i];
      if (c->isTrigger != c->appliedTrigger_ || c->gameObject()->layer() != c->layer_ ||
          !(c->CurrentShapeKey() == c->appliedKey_)) {
        DetachCollider(c);
        AttachCollider(c);
      }
    }
  }
  // Indexed: a rebuild swaps entries about, and a re-attached collider goes to the back.
  for (size_t i = 0; i < impl_->statics.size(); ++i) {
    const Impl::StaticEntry& entry = impl_->statics[i];
    Collider* c = entry.collider;
    if (entry.transform->changeStamp() == c->stamp_) continue;
    if (entry.transform->lossyScale() == c->appliedScale_) {
      PlaceCollider(c);
    } else {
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
      const btTransform world =
          ToBt(t->position() + t->rotation() * rb->centerOfMass_, t->rotation());
      body->setWorldTransform(world);
      if (!rb->isKinematic_) {
        // Moved by hand: a teleport, velocity kept, drawn at once where it went.
        body->setInterpolationWorldTransform(world);
        body->activate(true);
        rb->previousPosition_ = t->position();
        rb->previousRotation_ = t->rotation();
      }
      impl_->aabbsStale = true;
      impl_->bodiesTeleported = true;
    }
    if (rb->isKinematic_ && (rb->hasPendingMovePosition_ || rb->hasPendingMoveRotation_)) {
      btTransform world = body->getWorldTransform();
      const Quaternion rot =
          rb->hasPendingMoveRotation_ ? rb->pendingMoveRotation_ : FromBt(world.getRotation());
      const Vector3 pivot =
          rb->hasPendingMovePosition_
              ? rb->pendingMovePosition_
              : FromBt(world.getOrigin()) - FromBt(world.getRotation()) * rb->centerOfMass_;
      body->setWorldTransform(ToBt(pivot + rot * rb->centerOfMass_, rot));
      impl_->aabbsStale = true;
    }
    rb->ApplyPendingAngularAcceleration();
  }
  syncedTransforms_ = Transform::anyChangeStamp();
  bodyWorkPending_ = false;
}

void PhysicsWorld::SyncRidingTriggers() {
  for (Rigidbody* rb : bodies_) {
    if (rb->triggers_.empty() || !rb->inWorld_) continue;
    const btTransform pivot = rb->body_->getWorldTransform() *
                              btTransform(btQuaternion::getIdentity(), ToBt(-rb->centerOfMass_));
    for (Collider* c : rb->triggers_) {
      if (c->object_)
        c->object_->setWorldTransform(pivot * ToBt(c->localPosition_, c->localRotation_));
    }
  }
}

void PhysicsWorld::SyncTransforms() { SyncForQuery(LayerMask::Everything()); }

void PhysicsWorld::SyncForQuery(LayerMask mask) {
  // The racers' ground rays come one after another with nothing moved in
  // between: only the first one walks the colliders and bodies.
  if (Transform::anyChangeStamp() != syncedTransforms_ || bodyWorkPending_ || attachmentsDirty_ ||
      structureDirty_ || bodyOrderDirty_) {
    SyncFromTransforms(false);
  }
  if (impl_->bodiesTeleported) SyncRidingTriggers();
  impl_->bodiesTeleported = false;
  // Static colliders are placed as they move; the bodies' bounds lag a step
  // behind, and a ray that sees only the ground need not wait for them.
  if (impl_->aabbsStale && (mask.value & BodyLayers()) != 0) {
    impl_->aabbsStale = false;
    impl_->world.updateAabbs();
  }
}

uint32_t PhysicsWorld::BodyLayers() {
  if (!bodyLayersDirty_) return bodyLayers_;
  bodyLayersDirty_ = false;
  bodyLayers_ = 0;
  for (const Rigidbody* rb : bodies_) {
    bodyLayers_ |= rb->layerBits_;
    for (const Collider* c : rb->triggers_) bodyLayers_ |= 1u << c->layer_;
  }
  return bodyLayers_;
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
    if (spin > rb->maxAngularVelocity_ && spin > 0)
      body->setAngularVelocity(w * (rb->maxAngularVelocity_ / spin));
    if (!body->isActive() || rb->interpolation_ == RigidbodyInterpolation::Interpolate) continue;
    const btTransform& world = body->getWorldTransform();
    const Quaternion rot = FromBt(world.getRotation());
    t->SetPositionAndRotation(FromBt(world.getOrigin()) - rot * rb->centerOfMass_, rot);
  }
  for (Rigidbody* rb : bodies_) rb->stamp_ = rb->transform()->changeStamp();
}

void PhysicsWorld::AfterFixedSteps() {
  bool any = false;
  for (Rigidbody* rb : bodies_) {
    rb->stampMatched_ = rb->stamp_ == rb->transform()->changeStamp();
    any = any || (rb->interpolation_ == RigidbodyInterpolation::Interpolate && rb->inWorld_ &&
                  !rb->isKinematic_);
  }
  if (!any) return;
  const float fixed = Time::fixedDeltaTime();
  const float alpha =
      fixed > 0
          ? std::clamp(static_cast<float>((Time::time() - Time::fixedTime()) / fixed), 0.0f, 1.0f)
          : 1.0f;
  for (Rigidbody* rb : bodies_) {
    if (rb->interpolation_ != RigidbodyInterpolation::Interpolate || !rb->inWorld_ ||
        rb->isKinematic_)
      continue;
    const btTransform& world = rb->body_->getWorldTransform();
    const Quaternion rot = FromBt(world.getRotation());
    const Vector3 pos = FromBt(world.getOrigin()) - rot * rb->centerOfMass_;
    // A frame that ends on a fixed step (every headless frame) draws the
    // pose before it: the slerp's answer at 0, to the bit, without its
    // arc cosine and sines.
    const Quaternion drawn = alpha > 0 ? Quaternion::Slerp(rb->previousRotation_, rot, alpha)
                                       : rb->previousRotation_.normalized();
    rb->transform()->SetPositionAndRotation(Vector3::Lerp(rb->previousPosition_, pos, alpha),
                                            drawn);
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
  if (delivering_) {
    // The event lists being walked would be overwritten under the caller.
    Log::Warning("PhysicsWorld : Step : called from inside a physics callback; skipped");
    return;
  }
  SyncFromTransforms(true);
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
  // Read: from here they could only name bodies that leave before the next step.
  impl_->world.RetirePredictiveContacts();
  impl_->CheckMembership("a step");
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
    if (!rb->inWorld_ || rb->isKinematic_ || !rb->useGravity_ || rb->touchedStep_ == stepCount_)
      continue;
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
    if (!j->constraint_ || !j->enableProjection || !j->builtSelf_ || j->builtSelf_->isKinematic_)
      continue;
    btTypedConstraint& c = *j->constraint_;
    btVector3 pivotSelf, pivotOther;
    // The constraint's own type tag, not a cast: this runs for every joint
    // of every figure each step.
    if (c.getConstraintType() == CONETWIST_CONSTRAINT_TYPE) {
      const auto& cone = static_cast<const btConeTwistConstraint&>(c);
      pivotSelf = c.getRigidBodyA().getWorldTransform() * cone.getFrameOffsetA().getOrigin();
      pivotOther = c.getRigidBodyB().getWorldTransform() * cone.getFrameOffsetB().getOrigin();
    } else if (c.getConstraintType() == HINGE_CONSTRAINT_TYPE) {
      const auto& hinge = static_cast<const btHingeConstraint&>(c);
      pivotSelf = c.getRigidBodyA().getWorldTransform() * hinge.getAFrame().getOrigin();
      pivotOther = c.getRigidBodyB().getWorldTransform() * hinge.getBFrame().getOrigin();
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

}  // namespace engine
