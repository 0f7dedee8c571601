#pragma once

namespace engine {

class Animator;
struct AnimatorStateInfo;

/// A hook attached to one state of a controller. Each animator gets its own
/// instance of every hook (made from the state's factory), so a hook may keep
/// per-animator values. The calls come from inside the animator's update:
/// a hook may set parameters, play states, evaluate the animator once more or
/// disable it.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  /// The state became the current or the destination state.
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                            int /*layerIndex*/) {}
  /// Every update while the state plays (also during a transition).
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/) {}
  /// The state stopped playing.
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                           int /*layerIndex*/) {}
};

}  // namespace engine
