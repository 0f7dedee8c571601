#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Bodies slower than this for two seconds fall asleep. Bullet's own linear
// default (0.8 m/s) would freeze a figure still sliding down the stairs; the
// angular one lets a limb resting against its joint limit settle instead of
// trembling there for ever.
constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 1.0f;

}  // namespace

Rigidbody::Rigidbody() {
  compound_ = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(),
                                                btVector3(1, 1, 1));
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  body_->setUserIndex(2);
  body_->setSleepingThresholds(kSleepLinear, kSleepAngular);
  body_->setFriction(0.6f);
  body_->setRollingFriction(0.0f);
  body_->setDamping(0, 0);
}

Rigidbody::~Rigidbody() {
  if (world_) world_->RemoveBody(this);
}

void Rigidbody::OnEnable() {
  if (!world_) gameObject()->scene()->System<PhysicsWorld>().AddBody(this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(this);
}

// ---- designer values ----

void Rigidbody::SetMass(float mass) {
  mass_ = std::max(1e-7f, std::isfinite(mass) ? mass : 1.0f);
  ApplyMassProperties();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(0.0f, drag);
  appliedDt_ = 0;
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  angularDrag_ = std::max(0.0f, angularDrag);
  appliedDt_ = 0;
}

float Rigidbody::friction() const { return static_cast<float>(body_->getFriction()); }

void Rigidbody::SetFriction(float friction) {
  body_->setFriction(std::isfinite(friction) ? std::max(0.0f, friction) : 0.6f);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  ApplyMassProperties();
  body_->activate(true);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (kinematic) {
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
  }
  // From here the body starts from where it is, with no leftover motion.
  body_->setInterpolationWorldTransform(body_->getWorldTransform());
  body_->setInterpolationLinearVelocity(body_->getLinearVelocity());
  body_->setInterpolationAngularVelocity(body_->getAngularVelocity());
  ApplyMassProperties();
  ApplyCollisionDetection();
  // Which pairs exist depends on what moves; find them again.
  if (world_) world_->RefreshFiltering(this);
  if (world_) stamp_ = transform()->changeStamp();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  collisionDetectionMode_ = mode;
  ApplyCollisionDetection();
}

void Rigidbody::SetCollisionGroup(int group) {
  if (collisionGroup_ == group) return;
  collisionGroup_ = group;
  // Pairs are filtered when they are found; find this body's again, awake,
  // so a body resting inside a former mate is pushed out of it.
  if (world_) world_->RefreshFiltering(this);
  WakeUp();
}

int Rigidbody::NewCollisionGroup() {
  // Only ever compared for equality, so the numbers handed out change nothing in a run.
  static std::atomic<int> last{0};
  return ++last;
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation) {
  interpolation_ = interpolation;
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  ApplyFactors();
  // A frozen axis stops at once.
  body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
  body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = std::max(0.0f, radiansPerSecond);
}

void Rigidbody::ApplyMassProperties() {
  int flags = body_->getCollisionFlags();
  if (isKinematic_) {
    body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setMassProps(0, btVector3(0, 0, 0));
    // A zero mass reads as static to Bullet; a kinematic body must stay among
    // the moving ones so its velocity is derived from how it is moved.
    body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(1, 1, 1);
    if (!solids_.empty()) body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
    body_->setMassProps(mass_, inertia);
    if (body_->getActivationState() == DISABLE_DEACTIVATION)
      body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
  }
  body_->updateInertiaTensor();
  if (useGravity_ && !isKinematic_) {
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(world_ ? ToBt(world_->gravity()) : btVector3(0, -9.81f, 0));
  } else {
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
}

void Rigidbody::ApplyDamping(float dt) {
  appliedDt_ = dt;
  // Bullet scales speed by (1 - d)^dt each step; drag here shrinks it by
  // 1 / (1 + drag * dt) per step, so d follows from dt.
  auto bulletDamping = [dt](float drag) {
    if (drag <= 0) return 0.0;
    const double perStep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
    return std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0);
  };
  body_->setDamping(static_cast<btScalar>(bulletDamping(drag_)),
                    static_cast<btScalar>(bulletDamping(angularDrag_)));
}

void Rigidbody::ApplyFactors() {
  auto keep = [this](RigidbodyConstraints flag) {
    return HasFlag(constraints_, flag) ? 0.0f : 1.0f;
  };
  body_->setLinearFactor(btVector3(keep(RigidbodyConstraints::FreezePositionX),
                                   keep(RigidbodyConstraints::FreezePositionY),
                                   keep(RigidbodyConstraints::FreezePositionZ)));
  body_->setAngularFactor(btVector3(keep(RigidbodyConstraints::FreezeRotationX),
                                    keep(RigidbodyConstraints::FreezeRotationY),
                                    keep(RigidbodyConstraints::FreezeRotationZ)));
}

void Rigidbody::ApplyCollisionDetection() {
  if (collisionDetectionMode_ == CollisionDetectionMode::Discrete || isKinematic_ ||
      solids_.empty()) {
    body_->setCcdMotionThreshold(0);
    body_->setCcdSweptSphereRadius(0);
    return;
  }
  // Sweep once the body moves more than its thinnest size in one step: any
  // less cannot carry it through a collider, and sweeps are not free. A world
  // that knows its thinnest collider sets the threshold for every body instead.
  btVector3 mn, mx;
  body_->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
  const btVector3 extent = mx - mn;
  const float thinnest =
      std::max(0.01f, static_cast<float>(std::min({extent.x(), extent.y(), extent.z()})));
  const float threshold =
      world_ && world_->continuousThreshold() > 0 ? world_->continuousThreshold() : thinnest;
  body_->setCcdMotionThreshold(threshold);
  body_->setCcdSweptSphereRadius(thinnest * 0.4f);
}

// ---- motion ----

Vector3 Rigidbody::velocity() const { return FromBt(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (isKinematic_) return;
  body_->setLinearVelocity(ToBt(velocity) * body_->getLinearFactor());
  if (velocity.sqrMagnitude() > 0) body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return FromBt(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
  if (isKinematic_) return;
  body_->setAngularVelocity(ToBt(angularVelocity) * body_->getAngularFactor());
  if (angularVelocity.sqrMagnitude() > 0) body_->activate(true);
}

Vector3 Rigidbody::position() const {
  if (!inWorld_) return transform()->position();
  const btTransform& w = body_->getWorldTransform();
  return FromBt(w.getOrigin()) - FromBt(w.getRotation()) * centerOfMass_;
}

Quaternion Rigidbody::rotation() const {
  if (!inWorld_) return transform()->rotation();
  return FromBt(body_->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(const Vector3& position) {
  const Quaternion rot = rotation();
  transform()->SetPosition(position);
  if (!inWorld_) return;
  const btTransform w = ToBt(position + rot * centerOfMass_, rot);
  body_->setWorldTransform(w);
  body_->setInterpolationWorldTransform(w);
  body_->activate(true);
  previousPosition_ = position;
  previousRotation_ = rot;
  world_->NoteBodyPoseWritten(this);
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  const Vector3 pos = position();
  const Quaternion rot = rotation.normalized();
  transform()->SetRotation(rot);
  if (!inWorld_) return;
  const btTransform w = ToBt(pos + rot * centerOfMass_, rot);
  body_->setWorldTransform(w);
  body_->setInterpolationWorldTransform(w);
  body_->activate(true);
  previousPosition_ = pos;
  previousRotation_ = rot;
  world_->NoteBodyPoseWritten(this);
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (!isKinematic_ || !world_) {
    SetPosition(position);
    return;
  }
  pendingMovePosition_ = position;
  hasPendingMovePosition_ = true;
  world_->bodyWorkPending_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (!isKinematic_ || !world_) {
    SetRotation(rotation);
    return;
  }
  pendingMoveRotation_ = rotation.normalized();
  hasPendingMoveRotation_ = true;
  world_->bodyWorkPending_ = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_) return;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body_->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic_) return;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(t);
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(t);
      break;
    case ForceMode::Acceleration:
      // Turned into a torque just before the step, when the body's shape and
      // mass are final: a body added this frame still has placeholder inertia.
      pendingAngularAcceleration_ += torque;
      if (world_) world_->bodyWorkPending_ = true;
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      break;
  }
  body_->activate(true);
}

void Rigidbody::ApplyPendingAngularAcceleration() {
  if (pendingAngularAcceleration_.sqrMagnitude() == 0.0f) return;
  const Vector3 alpha = pendingAngularAcceleration_;
  pendingAngularAcceleration_ = Vector3::zero();
  if (isKinematic_) return;
  // torque = I * alpha, with I from the body's principal inertia and
  // orientation; a frozen axis has no inertia and takes no torque.
  const btMatrix3x3 basis = body_->getWorldTransform().getBasis();
  const btVector3 inv = body_->getInvInertiaDiagLocal();
  const btVector3 inertia(inv.x() != 0 ? 1 / inv.x() : 0, inv.y() != 0 ? 1 / inv.y() : 0,
                          inv.z() != 0 ? 1 / inv.z() : 0);
  body_->applyTorque(basis * ((basis.transpose() * ToBt(alpha)) * inertia));
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                                   ForceMode mode) {
  if (isKinematic_) return;
  const btVector3 arm = ToBt(worldPoint) - body_->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      body_->applyForce(ToBt(force), arm);
      break;
    case ForceMode::Acceleration:
      body_->applyForce(ToBt(force) * mass_, arm);
      break;
    case ForceMode::Impulse:
      body_->applyImpulse(ToBt(force), arm);
      break;
    case ForceMode::VelocityChange:
      body_->applyImpulse(ToBt(force) * mass_, arm);
      break;
  }
  body_->activate(true);
}

void Rigidbody::WakeUp() {
  if (!isKinematic_) body_->activate(true);
}

void Rigidbody::Sleep() {
  if (isKinematic_) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
  return !isKinematic_ && body_->getActivationState() == ISLAND_SLEEPING;
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (inWorld_) return FromBt(body_->getCenterOfMassPosition());
  return transform()->position() + transform()->rotation() * centerOfMass_;
}

}  // namespace engine
