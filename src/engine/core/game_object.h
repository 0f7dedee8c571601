#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Transform;
class Scene;

/// An object in the scene: a name, an active flag, a layer, a tag and its
/// components. The first component is always its Transform.
class GameObject : public Object {
 public:
  /// Creates an object in the active scene, under `parent` when given.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  /// The first live, active object with this name, or null.
  static GameObject* Find(const std::string& name);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Runs Awake/OnEnable (or OnDisable) of the subtree inside the call.
  void SetActive(bool active);

  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  bool isDestroyed() const { return destroyed_; }
  bool keptAcrossLoads() const { return keepAcrossLoads_; }

  /// Grows whenever a component is added to or destroyed on any object:
  /// equal readings mean every GetComponent answers as it did.
  static uint64_t componentsStamp() { return componentsStamp_; }

  /// Adds a component. On an active object outside a scene build, its Awake
  /// and OnEnable run before this returns.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* component = owned.get();
    Attach(std::move(owned), ExecutionOrderOf<T>(), PassesOf<T>(), KindBitsOf<T>());
    return component;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->isDestroyed() || !MayBe<T>(*c)) continue;
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
  }

  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (c->isDestroyed() || !MayBe<T>(*c)) continue;
      if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;
  friend class Transform;
  friend void DontDestroyOnLoad(GameObject* object);

  // A type with kind bits is looked for only among components carrying
  // them (its own and its derived types' do): a figure's setup looks for
  // bodies and renderers through hundreds of objects, and a failing cast
  // compares type names level by level.
  template <class T>
  static bool MayBe(const Component& c) {
    constexpr uint8_t bits = KindBitsOf<T>();
    return bits == 0 || (c.kindBits() & bits) == bits;
  }

  GameObject(std::string name, Scene* scene);
  void Attach(std::unique_ptr<Component> component, int order, uint8_t passes,
              uint8_t kindBits = 0);
  void UpdateActiveInHierarchy(bool parentActive, std::vector<Component*>& changed);

  static inline uint64_t componentsStamp_ = 1;

  std::string name_;
  std::string tag_ = "Untagged";
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool keepAcrossLoads_ = false;
};

/// Marks an object to survive scene loads (it is moved to the root first).
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine

#include "engine/core/transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* here = GetComponent<T>()) return here;
  for (int i = 0; i < transform_->childCount(); ++i) {
    GameObject* child = transform_->GetChild(i)->gameObject();
    if (child->isDestroyed()) continue;
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  GetComponents<T>(out);
  for (int i = 0; i < transform_->childCount(); ++i) {
    GameObject* child = transform_->GetChild(i)->gameObject();
    if (child->isDestroyed()) continue;
    child->GetComponentsInChildren<T>(out, includeInactive);
  }
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent()) {
    if (T* found = t->gameObject()->template GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
