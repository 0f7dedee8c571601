// How colliders, bodies and joints are turned into Bullet objects.

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

// The pose of `t` relative to the pose (p, q).
void Relative(const Vector3& p, const Quaternion& q, const Vector3& worldPos,
              const Quaternion& worldRot, Vector3& outPos, Quaternion& outRot) {
  const Quaternion inv = Quaternion::Inverse(q);
  outPos = inv * (worldPos - p);
  outRot = (inv * worldRot).normalized();
}

}  // namespace

void PhysicsWorld::DetachCollider(Collider* c) {
  if (c->staticIndex_ >= 0) {
    auto& statics = impl_->statics;
    const size_t index = static_cast<size_t>(c->staticIndex_);
    statics[index] = statics.back();
    statics[index].collider->staticIndex_ = static_cast<int>(index);
    statics.pop_back();
    c->staticIndex_ = -1;
  }
  if (c->object_) {
    impl_->RemoveObject(c->object_.get(), "removing a collider");
    c->object_.reset();
  }
  if (Rigidbody* rb = c->body_) {
    auto& solids = rb->solids_;
    auto at = std::find(solids.begin(), solids.end(), c);
    // The body's shape changes under its pairs: their algorithms and contacts
    // were made for the old one.
    if (at != solids.end() && rb->inWorld_)
      impl_->ForgetPairs(rb->body_.get(), "changing a body's shape");
    // The body may carry this very shape; it must not outlive the collider.
    if (rb->body_->getCollisionShape() == c->shape_.get())
      rb->body_->setCollisionShape(rb->compound_.get());
    if (at != solids.end()) {
      // Swap-remove in step with the compound, so its children and this list
      // agree (and no child outlives its collider's shape) until the rebuild.
      const int index = static_cast<int>(at - solids.begin());
      if (rb->compound_ && index < rb->compound_->getNumChildShapes() &&
          rb->compound_->getChildShape(index) == c->shape_.get()) {
        rb->compound_->removeChildShapeByIndex(index);
        *at = solids.back();
        solids.pop_back();
        if (index < static_cast<int>(solids.size()))
          solids[static_cast<size_t>(index)]->childIndex_ = index;
      } else {
        solids.erase(at);
      }
      MarkBodyDirty(rb);
    }
    auto& triggers = rb->triggers_;
    auto t = std::find(triggers.begin(), triggers.end(), c);
    if (t != triggers.end()) {
      triggers.erase(t);
      bodyLayersDirty_ = true;
    }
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
    Relative(bt->position(), bt->rotation(), center, t->rotation(), c->localPosition_,
             c->localRotation_);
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
    bodyLayersDirty_ = true;
    const btTransform bodyWorld =
        rb->inWorld_ ? rb->body_->getWorldTransform() : btTransform::getIdentity();
    const btTransform pivot =
        bodyWorld * btTransform(btQuaternion::getIdentity(), ToBt(-rb->centerOfMass_));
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
  impl_->AddObject(c->object_.get());
  if (!rb) {
    c->staticIndex_ = static_cast<int>(impl_->statics.size());
    impl_->statics.push_back({t, c});
  }
}

void PhysicsWorld::PlaceCollider(Collider* c) {
  Transform* t = c->transform();
  c->localPosition_ = t->position() + t->rotation() * c->offset_;
  c->localRotation_ = t->rotation();
  c->object_->setWorldTransform(ToBt(c->localPosition_, c->localRotation_));
  impl_->world.updateSingleAabb(c->object_.get());
  c->stamp_ = t->changeStamp();
  // Bodies asleep on it must notice that it moved. Only those still in the
  // world: nothing is written through an object that may be freed.
  const int manifolds = impl_->dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = impl_->dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* other = nullptr;
    if (m->getBody0() == c->object_.get()) other = m->getBody1();
    if (m->getBody1() == c->object_.get()) other = m->getBody0();
    if (other && impl_->IsLive(other)) const_cast<btCollisionObject*>(other)->activate(true);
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
    const btTransform pivot = body->getWorldTransform() *
                              btTransform(btQuaternion::getIdentity(), ToBt(-rb->centerOfMass_));
    pivotPos = FromBt(pivot.getOrigin());
    pivotRot = FromBt(pivot.getRotation());
    impl_->RemoveBody(body, "rebuilding a body");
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
  bodyLayersDirty_ = true;

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(rb->solids_.size()));
  for (size_t i = 0; i < rb->solids_.size(); ++i) {
    Collider* c = rb->solids_[i];
    c->childIndex_ = static_cast<int>(i);
    compound->addChildShape(ToBt(c->localPosition_ - rb->centerOfMass_, c->localRotation_),
                            c->shape_.get());
  }
  if (rb->solids_.empty()) compound->addChildShape(btTransform::getIdentity(), &impl_->placeholder);
  rb->compound_ = std::move(compound);
  // A body of one collider, unturned on it, carries that shape itself: Bullet
  // sweeps only convex shapes for continuous detection and computes their
  // true inertia. Otherwise the compound stands in.
  const bool single = rb->solids_.size() == 1 &&
                      std::fabs(rb->solids_[0]->localRotation_.w) > 0.999999f &&
                      (rb->solids_[0]->localPosition_ - rb->centerOfMass_).sqrMagnitude() < 1e-12f;
  body->setCollisionShape(single ? rb->solids_[0]->shape_.get()
                                 : static_cast<btCollisionShape*>(rb->compound_.get()));

  const btTransform world = ToBt(pivotPos + pivotRot * rb->centerOfMass_, pivotRot);
  body->setWorldTransform(world);
  body->setInterpolationWorldTransform(world);
  rb->ApplyMassProperties();
  rb->ApplyFactors();
  rb->ApplyCollisionDetection();
  impl_->AddBody(body);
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
      Log::Warning("Joint : Build : the body connected to '" + j->gameObject()->name() +
                   "' is destroyed; the joint is off");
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
    Relative(ts->position(), ts->rotation(), anchorWorld, frameRot, j->framePositionSelf_,
             j->frameRotationSelf_);
    if (other) {
      Transform* to = other->transform();
      Relative(to->position(), to->rotation(), anchorWorld, frameRot, j->framePositionOther_,
               j->frameRotationOther_);
    } else {
      j->framePositionOther_ = anchorWorld;
      j->frameRotationOther_ = frameRot;
    }
    j->framesFixed_ = true;
  }
  const btTransform frameSelf =
      ToBt(j->framePositionSelf_ - self->centerOfMass_, j->frameRotationSelf_);
  btTransform frameOther = ToBt(j->framePositionOther_, j->frameRotationOther_);
  if (other)
    frameOther = ToBt(j->framePositionOther_ - other->centerOfMass_, j->frameRotationOther_);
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
  if (other && !j->enableCollision && self->body_->getBroadphaseHandle() &&
      other->body_->getBroadphaseHandle()) {
    impl_->world.getPairCache()->removeOverlappingPair(self->body_->getBroadphaseHandle(),
                                                       other->body_->getBroadphaseHandle(),
                                                       &impl_->dispatcher);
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

}  // namespace engine
