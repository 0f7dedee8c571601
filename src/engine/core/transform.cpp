/*
 * Stores each object's pose relative to its parent and works out the world pose only when it is
 * read. Setters write local values and call MarkChanged, which flags the whole subtree as stale;
 * readers go through UpdateWorld, which refreshes stale ancestors first. World-space setters
 * convert their argument into the parent's space before storing it. The parent pointer and the
 * parent's child list describe the same link, so SetParent changes both together.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// An axis scaled to zero has no inverse, so it yields 0 instead of an infinity or NaN that would
// spread through the stored pose.
float SafeDivide(float value, float by) { return by != 0.0f ? value / by : 0.0f; }

Vector3 DivideComponents(const Vector3& v, const Vector3& by) {
  return {SafeDivide(v.x, by.x), SafeDivide(v.y, by.y), SafeDivide(v.z, by.z)};
}

}  // namespace

// Recursion stops at the first ancestor that is up to date. That is sound because MarkChanged
// flags all descendants, so nothing below a stale transform counts as fresh. With an unrotated
// parent at x = 10 and scale 2, a child at local x = 3 lands at 10 + 2 * 3 = 16.
void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  if (parent_) {
    parent_->UpdateWorld();
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    // Scales multiply per axis, ignoring rotation between the levels, so the skew of a rotated
    // child under an unevenly scaled parent is not represented.
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
    worldPosition_ = parent_->worldPosition_ +
                     parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
  }
  worldDirty_ = false;
}

// Descends even into children that are already stale, because their stamps must grow on every
// change, including those made before anyone reads the pose again. The cost therefore follows the
// size of the subtree.
void Transform::MarkChanged() {
  worldDirty_ = true;
  ++changeStamp_;
  ++anyChangeStamp_;
  for (Transform* child : children_) child->MarkChanged();
}

Vector3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

void Transform::SetPosition(const Vector3& position) {
  if (parent_) {
    parent_->UpdateWorld();
    // Undoes UpdateWorld in reverse order: subtract the parent's position, undo its rotation, then
    // divide by its scale. World x = 16 under an unrotated parent at 10 with scale 2 gives (16 -
    // 10) / 2 = 3.
    localPosition_ = DivideComponents(
        Quaternion::Inverse(parent_->worldRotation_) * (position - parent_->worldPosition_),
        parent_->worldScale_);
  } else {
    localPosition_ = position;
  }
  MarkChanged();
}

void Transform::SetRotation(const Quaternion& rotation) {
  if (parent_) {
    parent_->UpdateWorld();
    localRotation_ = Quaternion::Inverse(parent_->worldRotation_) * rotation;
  } else {
    localRotation_ = rotation;
  }
  MarkChanged();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  // Both conversions depend only on the parent's pose, so neither call disturbs the other's
  // result; the change stamps grow twice.
  SetRotation(rotation);
  SetPosition(position);
}

void Transform::SetLocalPosition(const Vector3& position) {
  localPosition_ = position;
  MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  localRotation_ = rotation;
  MarkChanged();
}

void Transform::SetLocalScale(const Vector3& scale) {
  localScale_ = scale;
  MarkChanged();
}

void Transform::SetForward(const Vector3& direction) {
  // A zero vector points nowhere, so the current rotation stays.
  if (direction.sqrMagnitude() == 0.0f) return;
  SetRotation(Quaternion::LookRotation(direction, Vector3::up()));
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
  UpdateWorld();
  return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  UpdateWorld();
  return DivideComponents(Quaternion::Inverse(worldRotation_) * (point - worldPosition_),
                          worldScale_);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  // Only rotation is undone; position and scale do not affect a direction, unlike in
  // InverseTransformPoint.
  return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
  UpdateWorld();
  return worldRotation_ * Vector3::Scale(worldScale_, vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  SetPosition(position() +
              (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  const Quaternion delta = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left to turn about the world's axes.
    SetLocalRotation(localRotation_ * delta);
  } else {
    SetRotation(delta * rotation());
  }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 direction = target - position();
  if (direction.sqrMagnitude() == 0.0f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Matrix4x4 Transform::localToWorldMatrix() const {
  UpdateWorld();
  return Matrix4x4::TRS(worldPosition_, worldRotation_, worldScale_);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Warning("Transform : GetChild : index " + std::to_string(index) + " is out of range");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    // Roots are ordered by creation in the scene.
    std::vector<GameObject*> roots;
    gameObject()->scene()->GetRootObjects(roots);
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    // A root that the scene does not list reports index 0.
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Removed before clamping, so the limit is the count of the other siblings. Of four children, an
  // index of 4 clamps to 3 and puts this one last. Sibling order does not affect the pose, so no
  // change stamp grows.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // The count still includes this transform, so it is one too high; the clamp in SetSiblingIndex
  // brings it down to the end.
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make the recursion in UpdateWorld and MarkChanged, and the walk in root, run
  // without end.
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Warning("Transform : SetParent : '" + gameObject()->name() +
                 "' cannot become a child of its own descendant");
    return;
  }
  // Read before the links change, since a stale pose has to be worked out through the old parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  ++parentsStamp_;
  if (parent_) parent_->children_.push_back(this);
  // Only position and rotation are preserved. The local scale is untouched, so lossyScale follows
  // the new parent's scale.
  if (worldPositionStays) {
    worldDirty_ = true;
    SetRotation(worldRotation);
    SetPosition(worldPosition);
  } else {
    MarkChanged();
  }
  std::vector<Component*> changed;
  // A root counts as sitting under an active parent. The collected components reach the scene only
  // once links and pose are final.
  gameObject()->UpdateActiveInHierarchy(parent_ ? parent_->gameObject()->activeInHierarchy() : true,
                                        changed);
  gameObject()->scene()->DeliverSorted(changed);
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* at = this;
  size_t start = 0;
  // For "a/b" the first pass looks up "a" and the second "b" among its children. The bound
  // includes path.size(), so "a/" goes on to look for a child with an empty name. The first match
  // at each level is final: a later sibling of the same name is not tried if the rest of the path
  // fails.
  while (at && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* child : at->children_) {
      if (!child->gameObject()->isDestroyed() && child->gameObject()->name() == part) {
        next = child;
        break;
      }
    }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(at == this ? nullptr : at);
}

// A child is tested before its own descendants, and those before the next sibling. A destroyed
// child hides its whole subtree.
Transform* Transform::FindDeep(const std::string& name) const {
  for (Transform* child : children_) {
    if (child->gameObject()->isDestroyed()) continue;
    if (child->gameObject()->name() == name) return child;
    if (Transform* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

}  // namespace engine
