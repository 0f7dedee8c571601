/*
 * Keeps one table from hook names to factories, written by Register and read by Find, and built on
 * first use so registration during static initialisation works.
 */
#include "engine/animation/state_machine_behaviour_registry.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, AnimatorState::BehaviourFactory>& Registry() {
  static std::map<std::string, AnimatorState::BehaviourFactory> registry;
  return registry;
}

}  // namespace

void StateMachineBehaviourRegistry::Register(const std::string& name,
                                             AnimatorState::BehaviourFactory factory) {
  if (factory) Registry()[name] = std::move(factory);
}

AnimatorState::BehaviourFactory StateMachineBehaviourRegistry::Find(const std::string& name) {
  auto found = Registry().find(name);
  // An unknown name gives an empty factory, which the caller must test before calling it.
  return found == Registry().end() ? AnimatorState::BehaviourFactory{} : found->second;
}

}  // namespace engine
