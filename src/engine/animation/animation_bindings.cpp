#include "engine/animation/animation_bindings.h"

#include <memory>
#include <vector>

#include "engine/animation/engine_animation_bindings.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Bindings are held by pointer so that resolved curves can keep a pointer
// to theirs while others are added.
std::vector<std::unique_ptr<AnimationBindings::Binding>>& Registry() {
  static std::vector<std::unique_ptr<AnimationBindings::Binding>> registry;
  return registry;
}

}  // namespace

void AnimationBindings::Register(const std::string& componentType, const std::string& property,
                                 Finder find, Getter get, Setter set) {
  // The engine's own first, so a game's registration of the same name wins.
  RegisterEngineAnimationBindings();
  if (!find || !get || !set) {
    Log::Warning("AnimationBindings : Register : '" + componentType + "." + property +
                 "' needs a finder, a getter and a setter");
    return;
  }
  for (auto& b : Registry()) {
    if (b->type == componentType && b->property == property) {
      b->find = std::move(find);
      b->get = std::move(get);
      b->set = std::move(set);
      return;
    }
  }
  Registry().push_back(std::make_unique<Binding>(
      Binding{componentType, property, std::move(find), std::move(get), std::move(set)}));
}

const AnimationBindings::Binding* AnimationBindings::Find(const std::string& componentType,
                                                          const std::string& property) {
  RegisterEngineAnimationBindings();
  for (auto& b : Registry()) {
    if (b->type == componentType && b->property == property) return b.get();
  }
  return nullptr;
}

}  // namespace engine
