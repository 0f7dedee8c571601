/*
 * Ties colliders to the physics world and turns their settings into Bullet shapes. Enabling
 * registers a collider, disabling or destroying it unregisters it, and changes in between mark it
 * dirty in the world. Each shape class supplies a key of its settings and a BuildShape that
 * applies the transform's scale and hands back the scaled centre through offset.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Thinner shapes than this make the contact solver unreliable.
constexpr float kSmallestExtent = 1e-3f;

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
float Largest(const Vector3& v) { return std::max({v.x, v.y, v.z}); }

}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
  // The world was given this raw pointer, so it must let go before the object dies.
  if (world_) world_->RemoveCollider(this);
}

void Collider::OnEnable() {
  // The test on world_ keeps a collider from being added twice.
  if (!world_) gameObject()->scene()->System<PhysicsWorld>().AddCollider(this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(this);
}

void Collider::SetTrigger(bool trigger) {
  isTrigger = trigger;
  // The flag is stored even outside a world; inside one, only a value that differs from the
  // applied one marks the collider dirty.
  if (world_ && appliedTrigger_ != trigger) world_->MarkColliderDirty(this);
}

Rigidbody* Collider::attachedRigidbody() const { return body_; }

void Collider::Refresh() {
  if (world_) world_->MarkColliderDirty(this);
}

bool Collider::GetBounds(Vector3& min, Vector3& max) const {
  // On every false return min and max are left untouched.
  if (!world_ || !shape_) return false;
  btTransform pose;
  if (object_) {
    pose = object_->getWorldTransform();
  } else if (body_ && body_->body_->getCollisionShape() == shape_.get()) {
    // The body uses this shape directly, so the body's pose is the shape's pose.
    pose = body_->body_->getWorldTransform();
  } else if (body_ && body_->compound_ && childIndex_ >= 0 &&
             childIndex_ < body_->compound_->getNumChildShapes()) {
    // The child transform is relative to the body, so the body's pose goes on the left.
    pose = body_->body_->getWorldTransform() * body_->compound_->getChildTransform(childIndex_);
  } else {
    return false;
  }
  btVector3 mn, mx;
  shape_->getAabb(pose, mn, mx);
  min = FromBt(mn);
  max = FromBt(mx);
  return true;
}

// ---- shapes ----

Collider::ShapeKey BoxCollider::CurrentShapeKey() const {
  return ShapeKey{{center.x, center.y, center.z, size.x, size.y, size.z, 0, 0}};
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3& offset) const {
  const Vector3 scale = transform()->lossyScale();
  // The centre keeps the sign of the scale while the extents below drop it. At scale -2 a centre
  // of 1 moves to -2, and a size of 1 gives a half extent of 1.
  offset = Scale(center, scale);
  Vector3 half = Abs(Scale(size, scale)) * 0.5f;
  half = {std::max(half.x, kSmallestExtent), std::max(half.y, kSmallestExtent),
          std::max(half.z, kSmallestExtent)};
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet rounds a box by its margin inside the box; a thin box needs a thin margin.
  box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
  return box;
}

Collider::ShapeKey SphereCollider::CurrentShapeKey() const {
  return ShapeKey{{center.x, center.y, center.z, radius, 0, 0, 0, 0}};
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3& offset) const {
  const Vector3 scale = Abs(transform()->lossyScale());
  offset = Scale(center, transform()->lossyScale());
  // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 3, 2) gives
  // 1.5.
  return std::make_unique<btSphereShape>(
      std::max(kSmallestExtent, std::fabs(radius) * Largest(scale)));
}

Collider::ShapeKey CapsuleCollider::CurrentShapeKey() const {
  return ShapeKey{
      {center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0, 0}};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3& offset) const {
  const Vector3 scale = Abs(transform()->lossyScale());
  offset = Scale(center, transform()->lossyScale());
  const int axis = std::clamp(direction, 0, 2);
  const float along = scale[axis];
  // The remainder picks the two other axes: for axis 2 they are 0 and 1.
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = std::max(kSmallestExtent, std::fabs(radius) * across);
  // The height includes both caps and is never less than 2r, so the straight part cannot go
  // negative. With r = 0.5, height 2 leaves 1 straight, and height 0.5 leaves 0, which is a
  // sphere.
  const float full = std::max(std::fabs(height) * along, 2 * r);
  // Bullet's capsule height is the straight part between the two caps.
  const float straight = full - 2 * r;
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, straight);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, straight);
    default:
      // Bullet's plain capsule runs along y.
      return std::make_unique<btCapsuleShape>(r, straight);
  }
}

}  // namespace engine
