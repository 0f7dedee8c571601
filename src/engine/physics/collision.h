#pragma once

#include <array>
#include <cstddef>

#include "engine/math/vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// One point of contact between two colliders, seen from the receiver.
struct ContactPoint {
  Vector3 point;
  /// Points from the other collider toward the receiver's.
  Vector3 normal;
  /// Negative when the shapes overlap.
  float separation = 0;
};

/// The contact points of one collision, in a fixed buffer so delivering
/// collision events allocates nothing. Reads like a small vector.
class ContactList {
 public:
  static constexpr int kCapacity = 8;

  size_t size() const { return static_cast<size_t>(count_); }
  bool empty() const { return count_ == 0; }
  const ContactPoint& operator[](size_t index) const { return points_[index]; }
  const ContactPoint* begin() const { return points_.data(); }
  const ContactPoint* end() const { return points_.data() + count_; }
  /// Adds a point; points beyond the capacity are dropped.
  void push_back(const ContactPoint& point) {
    if (count_ < kCapacity) points_[static_cast<size_t>(count_++)] = point;
  }
  void clear() { count_ = 0; }

 private:
  std::array<ContactPoint, kCapacity> points_{};
  int count_ = 0;
};

/// What a component learns about a contact: the other collider and its body,
/// the relative velocity and the contact points.
struct Collision {
  /// The other collider.
  Collider* collider = nullptr;
  /// The other collider's body, or null for a static collider.
  Rigidbody* rigidbody = nullptr;
  /// The other collider's object.
  GameObject* gameObject = nullptr;
  /// The other body's transform, or the other collider's for a static collider.
  Transform* transform = nullptr;
  /// The receiver's velocity minus the other's, at the start of the step in
  /// which the contact was found (its length is the impact speed).
  Vector3 relativeVelocity;
  ContactList contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace engine
