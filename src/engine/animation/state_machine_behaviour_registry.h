#pragma once

#include <memory>
#include <string>

#include "engine/animation/animator_controller.h"

namespace engine {

/// State hooks by name, so controller assets can attach them: a state's
/// "behaviours": ["DeactivateAnimatorOnStateEnter"] in JSON makes one of that
/// hook per animator. Code that builds controllers can still attach hooks
/// with designer values through AnimatorState::AddBehaviour.
class StateMachineBehaviourRegistry {
 public:
  /// Registers (or replaces) the factory of a hook type under `name`.
  static void Register(const std::string& name, AnimatorState::BehaviourFactory factory);
  template <class T>
  static void Register(const std::string& name) {
    Register(name,
             []() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<T>(); });
  }
  /// The factory registered under `name`, or an empty one.
  static AnimatorState::BehaviourFactory Find(const std::string& name);
};

}  // namespace engine
