#pragma once

#include <functional>
#include <string>

#include "engine/animation/animation_clip.h"

namespace engine {

class Component;

/// Named receivers of animation events, per component type. When a clip
/// fires "PlayFeedback", every component on the animator's object whose
/// type registered a "PlayFeedback" handler receives it.
class AnimationEventHandlers {
 public:
  /// Calls the handler when `component` is of the registered type and
  /// answers whether it was.
  using Invoker = std::function<bool(Component&, const AnimationEvent&)>;

  static void Register(const std::string& functionName, Invoker invoker);

  /// The typed form: `handler(T&, const AnimationEvent&)` runs for every
  /// component of type T (or derived from it).
  template <class T, class Handler>
  static void Register(const std::string& functionName, Handler handler) {
    Register(functionName, [handler](Component& c, const AnimationEvent& e) {
      T* typed = dynamic_cast<T*>(&c);
      if (!typed) return false;
      handler(*typed, e);
      return true;
    });
  }

  /// Delivers to every matching component of `component`'s kind; answers
  /// whether any handler took it.
  static bool Deliver(Component& component, const AnimationEvent& event);
};

}  // namespace engine
