#pragma once

#include <functional>
#include <string>

namespace engine {

class Component;
class GameObject;

/// How clips reach float properties of components: a getter and a setter
/// per (component type name, property name). Any layer may register its own
/// components (image colours, group opacity, a designer-animated field); the
/// engine registers its renderers and interface components itself.
class AnimationBindings {
 public:
  /// Finds the component of the bound type on an object, or null.
  using Finder = std::function<Component*(GameObject&)>;
  using Getter = std::function<float(Component&)>;
  using Setter = std::function<void(Component&, float)>;

  struct Binding {
    std::string type;
    std::string property;
    Finder find;
    Getter get;
    Setter set;
  };

  /// Registers (or replaces) a binding. All three functions must be set.
  static void Register(const std::string& componentType, const std::string& property, Finder find,
                       Getter get, Setter set);

  /// The typed form: the component is found with GetComponent<T>.
  template <class T, class Get, class Set>
  static void Register(const std::string& componentType, const std::string& property, Get get,
                       Set set) {
    Register(
        componentType, property,
        [](GameObject& object) -> Component* { return FindTyped<T>(object); },
        [get](Component& c) -> float { return get(static_cast<T&>(c)); },
        [set](Component& c, float value) { set(static_cast<T&>(c), value); });
  }

  /// The binding for a type and property, or null. Bindings are never
  /// removed and a replacement keeps the same record, so the pointer stays
  /// valid for the program's life.
  static const Binding* Find(const std::string& componentType, const std::string& property);

 private:
  template <class T>
  static Component* FindTyped(GameObject& object);
};

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {

template <class T>
Component* AnimationBindings::FindTyped(GameObject& object) {
  return object.GetComponent<T>();
}

}  // namespace engine
