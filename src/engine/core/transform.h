#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

enum class Space { World, Self };

/// Position, rotation and scale of an object, and its place in the hierarchy.
/// World values are cached and recomputed when this or an ancestor changes.
class Transform : public Component {
 public:
  Vector3 position() const;
  void SetPosition(const Vector3& position);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& rotation);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }

  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& position);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& rotation);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& scale);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  /// Turns the object so its forward points along `direction` (keeping world up).
  void SetForward(const Vector3& direction);

  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
  Vector3 InverseTransformDirection(const Vector3& direction) const;
  Vector3 TransformVector(const Vector3& vector) const;
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  Transform* parent() const { return parent_; }
  /// Re-parents; with `worldPositionStays` the world pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// A direct child by name, or a path of names separated by '/'.
  Transform* Find(const std::string& path) const;
  /// Any descendant by name, depth first.
  Transform* FindDeep(const std::string& name) const;
  bool IsChildOf(const Transform* ancestor) const;

  /// Grows whenever this transform's world pose may have changed (its own or
  /// an ancestor's change), so followers can skip work when nothing moved.
  uint64_t changeStamp() const { return changeStamp_; }
  /// Grows whenever any transform's stamp grows: equal readings mean nothing moved in between.
  static uint64_t anyChangeStamp() { return anyChangeStamp_; }
  /// Grows whenever any transform changes its parent: equal readings mean
  /// every object has the ancestors it had.
  static uint64_t parentsStamp() { return parentsStamp_; }

 private:
  friend class GameObject;
  friend class Scene;
  void MarkChanged();
  void UpdateWorld() const;
  void RemoveChild(Transform* child);

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t changeStamp_ = 1;
  static inline uint64_t anyChangeStamp_ = 1;
  static inline uint64_t parentsStamp_ = 1;

  mutable bool worldDirty_ = true;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_ = Vector3::one();
};

}  // namespace engine
