#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/state_machine_behaviour.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

/// A parameter of a controller and its starting value.
struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

/// If / IfNot test bools and triggers; the others compare floats and ints.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

/// A way out of a state: all conditions must hold (and the exit time must
/// have been passed when `hasExitTime`). Triggers named by the conditions
/// are consumed when the transition is taken.
struct AnimatorStateTransition {
  std::string destinationState;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  /// Normalised time of the source state; below 1 it is met once per loop.
  float exitTime = 1;
  /// Blend length: seconds when `hasFixedDuration`, else a fraction of the
  /// source state's length. 0 switches at once.
  float duration = 0;
  bool hasFixedDuration = true;
  /// Normalised time at which the destination starts.
  float offset = 0;
  /// For any-state transitions: may fire while the destination already plays.
  bool canTransitionToSelf = true;

  AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, std::string parameter,
                                        float threshold = 0) {
    conditions.push_back(AnimatorCondition{mode, std::move(parameter), threshold});
    return *this;
  }
};

/// A named state of a layer: a clip played at a speed.
struct AnimatorState {
  using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

  std::string name;
  std::string tag;
  /// The clip; a state without one holds no pose but still has a length of 0.
  std::shared_ptr<AnimationClip> motion;
  float speed = 1;
  /// When set, the state's speed is multiplied by this float parameter.
  std::string speedParameter;
  std::vector<AnimatorStateTransition> transitions;
  /// One factory per hook; every animator makes its own instances.
  std::vector<BehaviourFactory> behaviours;

  AnimatorStateTransition& AddTransition(std::string destination) {
    transitions.push_back(AnimatorStateTransition{});
    transitions.back().destinationState = std::move(destination);
    return transitions.back();
  }
  /// Attaches a hook of type T; `configure` sets its designer values.
  template <class T>
  void AddBehaviour(std::function<void(T&)> configure = {}) {
    behaviours.push_back([configure]() -> std::unique_ptr<StateMachineBehaviour> {
      auto hook = std::make_unique<T>();
      if (configure) configure(*hook);
      return hook;
    });
  }
};

struct AnimatorControllerLayer {
  std::string name;
  /// Layer 0 always counts fully; later layers blend over it by weight.
  float defaultWeight = 1;
  /// The entry state; empty means the first state.
  std::string defaultState;
  std::vector<AnimatorState> states;
  /// Checked before the current state's own transitions, from any state.
  std::vector<AnimatorStateTransition> anyStateTransitions;

  /// The index of a state by name, or -1.
  int FindState(const std::string& stateName) const;
  /// The index of the entry state, or -1 for a layer without states.
  int defaultStateIndex() const;
};

/// A state machine description shared by any number of animators: layers of
/// states with transitions, and parameters. Build it in code or load it from
/// a JSON asset. Edit it before animators use it; they resolve names once.
class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorControllerLayer> layers;
  std::vector<AnimatorControllerParameter> parameters;

  AnimatorControllerLayer& AddLayer(std::string layerName);
  /// Adds a state to a layer (layer 0 is made when missing) and answers it.
  /// References into the layer are invalidated by the next AddState.
  AnimatorState& AddState(const std::string& stateName, std::shared_ptr<AnimationClip> clip,
                          int layer = 0);
  /// Adds a parameter unless one of that name exists.
  void AddParameter(const std::string& parameterName, AnimatorControllerParameterType type);
  AnimatorControllerParameter* FindParameter(const std::string& parameterName);
  /// The index of a parameter by name, or -1.
  int FindParameterIndex(const std::string& parameterName) const;

  /// Builds a controller from JSON text (format in the .cpp). Clips are given
  /// inline under "clips" or taken from `clips` by name. Bad input logs a
  /// warning naming the fault and answers null.
  static std::shared_ptr<AnimatorController> FromJson(
      const std::string& text,
      const std::map<std::string, std::shared_ptr<AnimationClip>>& clips = {});
  static std::shared_ptr<AnimatorController> LoadFromFile(const std::string& path);
};

}  // namespace engine
