#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsWorld;

/// A shape on an object, in the physics world while it is enabled and its
/// object is active. Its layer is the object's layer and its tag the object's
/// tag.
///
/// A collider on a Rigidbody's object or under it (nearest body up the
/// hierarchy) is part of that body's compound shape and moves with it.
/// A collider without a body is static: it stays where its transform puts it
/// and follows the transform when the transform moves.
///
/// Designer values (the shape's fields, `isTrigger`, the object's layer) may
/// be changed at any time: the world picks up the change before its next
/// step; `Refresh()` and `SetTrigger()` apply a change at once, for queries
/// too. A moved transform is seen by the next query or step either way. A
/// collider that is part of a body keeps the place on the body it had when it
/// joined; call `Refresh()` after moving it on the body.
///
/// Leaving the world (disable, deactivation, destruction) ends every overlap
/// and contact of the collider: after the next fixed step the partners that
/// are still alive receive the exit callbacks, and so does the collider
/// itself when it is alive and its object active. A destroyed collider never
/// appears in a callback.
class Collider : public Behaviour {
 public:
  ~Collider() override;

  /// A trigger reports overlaps (OnTriggerEnter/Stay/Exit) instead of
  /// colliding. Rays ignore triggers unless asked to hit them.
  bool isTrigger = false;

  /// Switches the trigger flag at once; switching a trigger on over an
  /// existing overlap reports enter after the next step.
  void SetTrigger(bool trigger);
  /// The body this collider belongs to, or null for a static collider (or
  /// one not in the world).
  Rigidbody* attachedRigidbody() const;
  /// The world-space box around the shape, as the world last placed it.
  /// False (and the vectors untouched) while the collider is out of the world.
  bool GetBounds(Vector3& min, Vector3& max) const;
  /// Rebuilds the shape from the current field values and transform scale now.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider();

  /// Shape parameters compared by the world to see whether a rebuild is due.
  struct ShapeKey {
    float values[8] = {};
    bool operator==(const ShapeKey&) const = default;
  };
  /// The current field values and the transform's scale.
  virtual ShapeKey CurrentShapeKey() const = 0;
  /// A fresh Bullet shape for the current values; `offset` receives the
  /// shape's centre in the object's local (scaled) frame.
  virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3& offset) const = 0;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  // Bookkeeping of the world; all of it is owned here so the world needs no
  // parallel tables.
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // static and trigger colliders
  Rigidbody* body_ = nullptr;                  // solid or trigger part of this body
  Vector3 offset_;                             // shape centre in the object's local scaled frame
  Vector3 localPosition_;  // pose in the owning body's frame (or world for static)
  Quaternion localRotation_;
  ShapeKey appliedKey_;
  Vector3 appliedScale_;
  uint64_t stamp_ = 0;
  int layer_ = 0;
  int childIndex_ = -1;
  int registryIndex_ = -1;
  int staticIndex_ = -1;  // in the world's list of static colliders
  bool appliedTrigger_ = false;
};

/// A box of `size` around `center` (both in the object's local frame).
class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();

 protected:
  ShapeKey CurrentShapeKey() const override;
  std::unique_ptr<btCollisionShape> BuildShape(Vector3& offset) const override;
};

/// A sphere; the radius scales with the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;

 protected:
  ShapeKey CurrentShapeKey() const override;
  std::unique_ptr<btCollisionShape> BuildShape(Vector3& offset) const override;
};

/// A capsule along local axis `direction` (0 x, 1 y, 2 z); `height` is the
/// full length, caps included (never less than two radii).
class CapsuleCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

 protected:
  ShapeKey CurrentShapeKey() const override;
  std::unique_ptr<btCollisionShape> BuildShape(Vector3& offset) const override;
};

}  // namespace engine
