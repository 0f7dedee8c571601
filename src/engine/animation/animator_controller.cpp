/*
 * Builds and searches the description of a state machine by appending to vectors and finding
 * entries again with a linear, exact name comparison. A lookup answers an index or -1, and the
 * first match wins if a name repeats. Because entries sit in vectors, a reference from an add call
 * holds only until that vector next grows.
 */
#include "engine/animation/animator_controller.h"

namespace engine {

int AnimatorControllerLayer::FindState(const std::string& stateName) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorControllerLayer::defaultStateIndex() const {
  if (states.empty()) return -1;
  if (defaultState.empty()) return 0;
  const int found = FindState(defaultState);
  // An unknown entry name falls back to the first state, so -1 is answered only for a layer
  // without states.
  return found >= 0 ? found : 0;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string layerName) {
  layers.push_back(AnimatorControllerLayer{});
  layers.back().name = std::move(layerName);
  return layers.back();
}

AnimatorState& AnimatorController::AddState(const std::string& stateName,
                                            std::shared_ptr<AnimationClip> clip, int layer) {
  if (layer < 0) layer = 0;
  // Fills every gap up to the layer: asking for layer 2 of an empty controller makes "Base Layer",
  // "Layer" and "Layer".
  while (static_cast<int>(layers.size()) <= layer)
    AddLayer(layers.empty() ? "Base Layer" : "Layer");
  AnimatorControllerLayer& target = layers[static_cast<size_t>(layer)];
  target.states.push_back(AnimatorState{});
  AnimatorState& state = target.states.back();
  state.name = stateName;
  state.motion = std::move(clip);
  return state;
}

void AnimatorController::AddParameter(const std::string& parameterName,
                                      AnimatorControllerParameterType type) {
  // The first declaration wins, even when the second names another type.
  if (FindParameterIndex(parameterName) >= 0) return;
  AnimatorControllerParameter p;
  p.name = parameterName;
  p.type = type;
  parameters.push_back(std::move(p));
}

AnimatorControllerParameter* AnimatorController::FindParameter(const std::string& parameterName) {
  const int i = FindParameterIndex(parameterName);
  return i >= 0 ? &parameters[static_cast<size_t>(i)] : nullptr;
}

int AnimatorController::FindParameterIndex(const std::string& parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
