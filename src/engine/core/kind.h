#pragma once

#include <type_traits>
#include <vector>

namespace engine {

/// A class's identity for lookups by kind: the address of one tag per class,
/// the same in every translation unit.
using KindId = const void*;

template <class T>
KindId KindOf() {
  static constexpr char tag = 0;
  return &tag;
}

/// A class and every base up to the root of its family, most derived first,
/// so a table can file an object under each kind it can be asked for. A
/// class names its base with `using KindParent = Base;` (the root names
/// `void`); ENGINE_KIND declares both that and the virtual reader.
template <class T>
const std::vector<KindId>& KindChainOf() {
  static const std::vector<KindId> chain = [] {
    std::vector<KindId> kinds{KindOf<T>()};
    if constexpr (!std::is_void_v<typename T::KindParent>) {
      static_assert(std::is_base_of_v<typename T::KindParent, T>,
                    "a kind's parent must be its base class");
      const auto& above = KindChainOf<typename T::KindParent>();
      kinds.insert(kinds.end(), above.begin(), above.end());
    }
    return kinds;
  }();
  return chain;
}

}  // namespace engine

/// Inside a class body: files `Class` under its own kind and its parent's
/// chain. The root of the family declares the virtual `Kinds()` itself.
#define ENGINE_KIND(Class, Parent)                                             \
  using KindParent = Parent;                                                   \
  const std::vector<engine::KindId>& Kinds() const override {                  \
    static_assert(std::is_same_v<Class, std::remove_cvref_t<decltype(*this)>>, \
                  "ENGINE_KIND names the class it is written in");             \
    return engine::KindChainOf<Class>();                                       \
  }
