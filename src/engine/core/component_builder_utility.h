#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

/// A component type as data: its name, and whether a component is of it
/// (the type itself or one derived from it).
struct ComponentType {
  std::string name;
  std::function<bool(const Component&)> matches;

  template <class T>
  static ComponentType Of();
};

/// Creates components on new or existing objects: the lazily made managers
/// (the pause stack, the SDK's sub-managers, the harness's helpers) and
/// the scene builders' get-or-add.
class ComponentBuilderUtility {
 public:
  /// A type's name for its object: its `kTypeName` when it declares one,
  /// else its class name without namespaces.
  template <class T>
  static std::string TypeName();

  /// A new object named `name` (the type's name when empty), under
  /// `parent` at its origin (local position 0, no rotation, scale 1) when
  /// one is given, and its T (added when the object has none).
  template <class T>
  static T* BuildComponent(const std::string& name = {}, Component* parent = nullptr);
  template <class T>
  static T* BuildComponent(Component* parent) {
    return BuildComponent<T>(std::string(), parent);
  }

  /// Any live T of the scene; otherwise `BuildComponent` with the same
  /// arguments.
  template <class T>
  static T* BuildComponentIfDoesntExist(const std::string& name = {}, Component* parent = nullptr);
  template <class T>
  static T* BuildComponentIfDoesntExist(Component* parent) {
    return BuildComponentIfDoesntExist<T>(std::string(), parent);
  }

  /// The object's T, added when it has none; null for no object.
  template <class T>
  static T* GetOrAddComponent(GameObject* object);
  template <class T>
  static T* GetOrAddComponent(const Component* component) {
    return GetOrAddComponent<T>(component ? component->gameObject() : nullptr);
  }

  /// A new T named after its type where `place` is: the same parent, local
  /// position, rotation and scale. Without a place, at the scene's root.
  template <class T>
  static T* BuildAtSamePlace(const Component* place);

  /// A copy of `source` named `name` that keeps, besides its transform,
  /// only the components of the listed types (or derived from them); the
  /// others are destroyed at once. Null without a template.
  static GameObject* CopyComponents(const std::string& name, const Template& source,
                                    const std::vector<ComponentType>& componentTypesToCopy);
  template <class T>
  static GameObject* CopyComponents(const std::string& name, const Template& source) {
    return CopyComponents(name, source, {ComponentType::Of<T>()});
  }

  /// Destroys the object's components (never its transform) that match one
  /// of `componentTypes`, or with `keepComponentTypes` those that match
  /// none; at once, or at the end of the frame.
  static void DestroyComponents(GameObject* object,
                                const std::vector<ComponentType>& componentTypes,
                                bool keepComponentTypes, bool immediateDestruction);
};

/// Replaces objects by copies of a model, as a designer's tool would.
class ReplaceByUtility {
 public:
  /// For each object of `objectsToReplace`: a copy of `model` takes its
  /// name, active flag, parent, sibling index, local position and rotation,
  /// and its local scale (the model's own with `scaleOverride`); the
  /// object is destroyed at once and the copy appended to `created` when
  /// given. Nothing without a model.
  static void ReplaceBy(const std::vector<GameObject*>& objectsToReplace, const Template& model,
                        std::vector<GameObject*>* created, bool scaleOverride);
};

template <class T>
ComponentType ComponentType::Of() {
  return ComponentType{ComponentBuilderUtility::TypeName<T>(), [](const Component& component) {
                         return dynamic_cast<const T*>(&component) != nullptr;
                       }};
}

template <class T>
std::string ComponentBuilderUtility::TypeName() {
  if constexpr (requires { T::kTypeName; }) {
    return T::kTypeName;
  } else {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(T).name();
    std::free(demangled);
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
  }
}

template <class T>
T* ComponentBuilderUtility::BuildComponent(const std::string& name, Component* parent) {
  Transform* parentTransform = parent ? parent->transform() : nullptr;
  GameObject* object = GameObject::Create(name.empty() ? TypeName<T>() : name, parentTransform);
  if (parentTransform) {
    Transform* t = object->transform();
    t->SetLocalPosition(Vector3::zero());
    t->SetLocalRotation(Quaternion::Identity());
    t->SetLocalScale(Vector3::one());
  }
  return GetOrAddComponent<T>(object);
}

template <class T>
T* ComponentBuilderUtility::BuildComponentIfDoesntExist(const std::string& name,
                                                        Component* parent) {
  if (T* existing = FindObjectOfType<T>()) return existing;
  return BuildComponent<T>(name, parent);
}

template <class T>
T* ComponentBuilderUtility::GetOrAddComponent(GameObject* object) {
  if (!object) return nullptr;
  if (T* existing = object->GetComponent<T>()) return existing;
  return object->AddComponent<T>();
}

template <class T>
T* ComponentBuilderUtility::BuildAtSamePlace(const Component* place) {
  T* built = BuildComponent<T>();
  if (!place) return built;
  const Transform* from = place->transform();
  Transform* to = built->transform();
  to->SetParent(from->parent(), false);
  to->SetLocalPosition(from->localPosition());
  to->SetLocalRotation(from->localRotation());
  to->SetLocalScale(from->localScale());
  return built;
}

}  // namespace engine
