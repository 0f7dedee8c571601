#include "engine/physics/joints.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Joint::Joint() = default;

Joint::~Joint() {
  if (world_) world_->RemoveJoint(this);
}

void Joint::OnEnable() {
  if (!world_) gameObject()->scene()->System<PhysicsWorld>().AddJoint(this);
}

void Joint::OnDisable() {
  if (world_) world_->RemoveJoint(this);
}

void Joint::Refresh() {
  framesFixed_ = false;
  if (world_) world_->DropJoint(this);
}

float Joint::Separation() const {
  if (!constraint_) return 0;
  const btRigidBody& a = constraint_->getRigidBodyA();
  const btRigidBody& b = constraint_->getRigidBodyB();
  btVector3 pivotA, pivotB;
  if (auto* cone = dynamic_cast<const btConeTwistConstraint*>(constraint_.get())) {
    pivotA = a.getWorldTransform() * cone->getFrameOffsetA().getOrigin();
    pivotB = b.getWorldTransform() * cone->getFrameOffsetB().getOrigin();
  } else if (auto* hinge = dynamic_cast<const btHingeConstraint*>(constraint_.get())) {
    pivotA = a.getWorldTransform() * hinge->getAFrame().getOrigin();
    pivotB = b.getWorldTransform() * hinge->getBFrame().getOrigin();
  } else {
    return 0;
  }
  return static_cast<float>((pivotA - pivotB).length());
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::Build(btRigidBody& self, btRigidBody& other,
                                                         const btTransform& frameSelf,
                                                         const btTransform& frameOther) const {
  auto cone = std::make_unique<btConeTwistConstraint>(self, other, frameSelf, frameOther);
  // Bullet's first swing span turns about the frame's z, the second about its
  // y; ours name the swing axis (the frame's y) first.
  cone->setLimit(swing2Limit * Mathf::Deg2Rad, swing1Limit * Mathf::Deg2Rad,
                 twistLimit * Mathf::Deg2Rad);
  return cone;
}

std::unique_ptr<btTypedConstraint> HingeJoint::Build(btRigidBody& self, btRigidBody& other,
                                                     const btTransform& frameSelf,
                                                     const btTransform& frameOther) const {
  // Bullet hinges about the frame's z; ours is its x. Turning the frame's
  // axes round (x, y, z) -> (y, z, x) keeps it a proper rotation.
  const btMatrix3x3 cycle(0, 0, 1, 1, 0, 0, 0, 1, 0);
  btTransform a = frameSelf;
  btTransform b = frameOther;
  a.setBasis(frameSelf.getBasis() * cycle);
  b.setBasis(frameOther.getBasis() * cycle);
  auto hinge = std::make_unique<btHingeConstraint>(self, other, a, b);
  // Half relaxation: a limb hanging against its stop comes to rest there
  // instead of bouncing off it step after step.
  if (useLimits)
    hinge->setLimit(limitMin * Mathf::Deg2Rad, limitMax * Mathf::Deg2Rad, 0.9f, 0.3f, 0.5f);
  return hinge;
}

}  // namespace engine
