/*
 * Keeps one program-wide list of named handlers and offers an event to the entries with its name,
 * in the order they were registered.
 */
#include "engine/animation/animation_event_handlers.h"

#include <vector>

namespace engine {

namespace {

struct Entry {
  std::string name;
  AnimationEventHandlers::Invoker invoker;
};

std::vector<Entry>& Registry() {
  static std::vector<Entry> registry;
  return registry;
}

}  // namespace

void AnimationEventHandlers::Register(const std::string& functionName, Invoker invoker) {
  if (invoker) Registry().push_back(Entry{functionName, std::move(invoker)});
}

bool AnimationEventHandlers::Deliver(Component& component, const AnimationEvent& event) {
  bool taken = false;
  // Index loop: a handler may register more handlers while it runs.
  for (size_t i = 0; i < Registry().size(); ++i) {
    if (Registry()[i].name != event.functionName) continue;
    // Copied out, since a handler that registers another can make the vector reallocate and
    // destroy the callable while it runs.
    Invoker invoker = Registry()[i].invoker;
    taken = invoker(component, event) || taken;
  }
  return taken;
}

}  // namespace engine
