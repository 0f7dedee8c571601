// Loading controllers from JSON assets.
//
// {
//   "name": "Screen",
//   "parameters": [{"name": "active", "type": "trigger"}, {"name": "speed", "type": "float",
//   "default": 1}], "clips": [{"name": "Show", "loop": false, "length": 0.3,
//              "curves": [{"path": "Panel", "type": "Transform", "property": "localPosition.x",
//                          "keys": [[0, -10], [0.3, 0, 0, 0]]}],
//              "events": [{"time": 0.3, "function": "OnShown", "int": 1, "float": 0, "string":
//              ""}]}],
//   "layers": [{"name": "Base", "weight": 1, "defaultState": "Hidden",
//               "states": [{"name": "Show", "clip": "Show", "speed": 1, "speedParameter": "speed",
//               "tag": "",
//                           "behaviours": ["NameRegisteredWithStateMachineBehaviourRegistry"],
//                           "transitions": [{"to": "Hide", "conditions": [{"mode": "if",
//                           "parameter": "deactive"}],
//                                            "hasExitTime": false, "exitTime": 1, "duration": 0.1,
//                                            "fixedDuration": true, "offset": 0}]}],
//               "anyState": []}]
// }
//
// Keys are [time, value] or [time, value, inTangent, outTangent]. Condition
// modes: "if", "ifNot", "greater", "less", "equals", "notEqual".

#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/animation/animator_controller.h"
#include "engine/animation/state_machine_behaviour_registry.h"
#include "engine/core/log.h"
#include "engine/platform/json_input.h"

namespace engine {

namespace {

using nlohmann::json;

// Thrown inside the loader only, turned into one warning at its edge.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An asset's names go into messages cut short: a name of a megabyte must not
// become a warning of a megabyte.
std::string Cut(const std::string& name) { return JsonInput::Shorten(name); }

// The readers below share one rule: an absent key gives the fallback, while a key that is present
// with the wrong type throws, and a JSON null counts as present. contains() is false on anything
// but an object, so a stray number in a list of objects reads as an object without keys and fails
// at the first required field.
std::string StringOf(const json& object, const char* key, const std::string& where,
                     const std::string& fallback) {
  if (!object.contains(key)) return fallback;
  const json& v = object.at(key);
  if (!v.is_string()) throw LoadError(where + "." + key + " must be a string");
  return v.get<std::string>();
}

// `where` only prefixes the message, as in "clip 'Show'.length must be a number within float
// range".
float FloatOf(const json& object, const char* key, const std::string& where, float fallback) {
  if (!object.contains(key)) return fallback;
  const json& v = object.at(key);
  float value = 0;
  if (!JsonInput::ToFloat(v, &value))
    throw LoadError(where + "." + key + " must be a number within float range");
  return value;
}

bool BoolOf(const json& object, const char* key, const std::string& where, bool fallback) {
  if (!object.contains(key)) return fallback;
  const json& v = object.at(key);
  if (!v.is_boolean()) throw LoadError(where + "." + key + " must be true or false");
  return v.get<bool>();
}

// Answers a reference into the document, so it must not outlive the parsed JSON. The empty array
// is static because a reference to a local one would dangle once the function returns.
const json& ArrayOf(const json& object, const char* key, const std::string& where) {
  static const json empty = json::array();
  if (!object.contains(key)) return empty;
  const json& v = object.at(key);
  if (!v.is_array()) throw LoadError(where + "." + key + " must be an array");
  return v;
}

// Builds one clip from its JSON object. The name is required because states refer to clips by it,
// and it also goes into each later message so that a fault can be found in a large asset.
std::shared_ptr<AnimationClip> ClipFromJson(const json& j, const std::string& where) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = StringOf(j, "name", where, "");
  if (clip->name.empty()) throw LoadError(where + " needs a name");
  const std::string at = "clip '" + Cut(clip->name) + "'";
  clip->loop = BoolOf(j, "loop", at, false);
  // SetLength is called only when the key is given; otherwise the clip keeps the length it has of
  // its own accord.
  if (j.contains("length")) clip->SetLength(FloatOf(j, "length", at, 0));
  for (const json& c : ArrayOf(j, "curves", at)) {
    const std::string property = StringOf(c, "property", at + " curve", "");
    // The curve's own label is made before the check below but used only for faults in its keys,
    // where the property is known to be non-empty.
    const std::string curve = at + " curve " + Cut(property);
    const std::string type = StringOf(c, "type", at + " curve", "");
    if (property.empty() || type.empty())
      throw LoadError(at + ": a curve needs a type and a property");
    std::vector<Keyframe> keys;
    for (const json& k : ArrayOf(c, "keys", curve)) {
      // The array test comes first, since size() also answers for objects and plain values. Three
      // entries are refused too: one tangent alone would be ambiguous.
      if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
        throw LoadError(curve + ": a key is [time, value] or [time, value, in, out]");
      }
      float n[4] = {0, 0, 0, 0};
      for (size_t i = 0; i < k.size(); ++i) {
        if (!JsonInput::ToFloat(k[i], &n[i])) {
          throw LoadError(curve + ": key entries must be numbers within float range");
        }
      }
      // A key without tangents goes through the two-value constructor, so the zeros left in `n`
      // are not passed on as tangents the asset asked for.
      if (k.size() == 2) {
        keys.emplace_back(n[0], n[1]);
      } else {
        keys.emplace_back(n[0], n[1], n[2], n[3]);
      }
    }
    clip->SetCurve(StringOf(c, "path", at, ""), type, property, AnimationCurve(std::move(keys)));
  }
  for (const json& e : ArrayOf(j, "events", at)) {
    AnimationEvent event;
    event.time = FloatOf(e, "time", at + " event", 0);
    event.functionName = StringOf(e, "function", at + " event", "");
    if (event.functionName.empty()) throw LoadError(at + ": an event needs a function");
    // Without the key the event keeps its default integer. The integer test comes before the
    // conversion, so 1.0, which JSON parsing stores as a floating-point number, is refused rather
    // than converted.
    if (e.contains("int")) {
      if (!e.at("int").is_number_integer() || !JsonInput::ToInt(e.at("int"), &event.intParameter)) {
        throw LoadError(at + " event.int must be an integer in the range of an int");
      }
    }
    event.floatParameter = FloatOf(e, "float", at + " event", 0);
    event.stringParameter = StringOf(e, "string", at + " event", "");
    clip->AddEvent(std::move(event));
  }
  return clip;
}

// Spelling and case must match exactly: "ifnot" is an unknown mode and fails the whole load.
AnimatorConditionMode ModeOf(const std::string& text, const std::string& where) {
  if (text == "if") return AnimatorConditionMode::If;
  if (text == "ifNot") return AnimatorConditionMode::IfNot;
  if (text == "greater") return AnimatorConditionMode::Greater;
  if (text == "less") return AnimatorConditionMode::Less;
  if (text == "equals") return AnimatorConditionMode::Equals;
  if (text == "notEqual") return AnimatorConditionMode::NotEqual;
  throw LoadError(where + ": unknown condition mode '" + Cut(text) + "'");
}

// Reads one transition, used both for a state's own list and for the any-state list. The
// destination is only checked for being named, because it may be a state further down the asset;
// Validate looks it up once all layers are read.
AnimatorStateTransition TransitionFromJson(const json& j, const std::string& where) {
  AnimatorStateTransition t;
  t.destinationState = StringOf(j, "to", where, "");
  if (t.destinationState.empty()) throw LoadError(where + ": a transition needs \"to\"");
  // From here on messages name both ends, such as "Show -> Hide".
  const std::string at = where + " -> " + Cut(t.destinationState);
  for (const json& c : ArrayOf(j, "conditions", at)) {
    AnimatorCondition condition;
    // A condition without a mode means "if", so a trigger needs nothing but its parameter name.
    condition.mode = ModeOf(StringOf(c, "mode", at, "if"), at);
    condition.parameter = StringOf(c, "parameter", at, "");
    if (condition.parameter.empty()) throw LoadError(at + ": a condition needs a parameter name");
    condition.threshold = FloatOf(c, "threshold", at, 0);
    t.conditions.push_back(std::move(condition));
  }
  t.hasExitTime = BoolOf(j, "hasExitTime", at, false);
  t.exitTime = FloatOf(j, "exitTime", at, 1);
  t.duration = FloatOf(j, "duration", at, 0);
  t.hasFixedDuration = BoolOf(j, "fixedDuration", at, true);
  t.offset = FloatOf(j, "offset", at, 0);
  t.canTransitionToSelf = BoolOf(j, "canTransitionToSelf", at, true);
  // Only the duration has a lower bound here; the exit time and the offset may be negative.
  if (t.duration < 0) throw LoadError(at + ": the duration cannot be negative");
  return t;
}

// As with condition modes, the text must match exactly. FromJson passes "float" when the type is
// left out.
AnimatorControllerParameterType ParameterTypeOf(const std::string& text, const std::string& where) {
  if (text == "float") return AnimatorControllerParameterType::Float;
  if (text == "int") return AnimatorControllerParameterType::Int;
  if (text == "bool") return AnimatorControllerParameterType::Bool;
  if (text == "trigger") return AnimatorControllerParameterType::Trigger;
  throw LoadError(where + ": unknown parameter type '" + Cut(text) + "'");
}

// Checks the references by name that could not be checked while reading, as a transition may lead
// to a state declared later. It throws at the first fault, so one load reports one problem.
void Validate(const AnimatorController& controller) {
  auto checkTransition = [&](const AnimatorControllerLayer& layer, const AnimatorStateTransition& t,
                             const std::string& from) {
    // The search covers the transition's own layer only: a state of the same name in another layer
    // does not count.
    if (layer.FindState(t.destinationState) < 0) {
      throw LoadError("transition " + from + " -> " + Cut(t.destinationState) +
                      " leads to no state of layer '" + Cut(layer.name) + "'");
    }
    for (const AnimatorCondition& c : t.conditions) {
      if (controller.FindParameterIndex(c.parameter) < 0) {
        throw LoadError("transition " + from + " -> " + Cut(t.destinationState) +
                        " tests unknown parameter '" + Cut(c.parameter) + "'");
      }
    }
  };
  for (const AnimatorControllerLayer& layer : controller.layers) {
    // defaultStateIndex would quietly fall back to the first state for an unknown name, so a
    // misspelt entry state has to be caught here. An empty name is fine and means the first state.
    if (!layer.defaultState.empty() && layer.FindState(layer.defaultState) < 0) {
      throw LoadError("layer '" + Cut(layer.name) + "' enters unknown state '" +
                      Cut(layer.defaultState) + "'");
    }
    for (const AnimatorState& s : layer.states) {
      if (!s.speedParameter.empty() && controller.FindParameterIndex(s.speedParameter) < 0) {
        throw LoadError("state '" + Cut(s.name) + "' uses unknown speed parameter '" +
                        Cut(s.speedParameter) + "'");
      }
      for (const AnimatorStateTransition& t : s.transitions) checkTransition(layer, t, Cut(s.name));
    }
    for (const AnimatorStateTransition& t : layer.anyStateTransitions)
      checkTransition(layer, t, "any state");
  }
}

}  // namespace

// Reads clips, then parameters, then layers, and validates last. Clips must come before layers
// because each state looks up its clip as it is read. Every fault found on the way is thrown and
// ends in one warning and a null result, so a caller gets either a complete controller or none.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(
    const std::string& text, const std::map<std::string, std::shared_ptr<AnimationClip>>& clips) {
  json root;
  std::string error;
  if (!JsonInput::Parse(text, &root, &error)) {
    // The parser's error text is set after "it", so it has to read as the rest of that sentence.
    Log::Warning("AnimatorController : FromJson : the text is not a JSON object (it " + error +
                 ")");
    return nullptr;
  }
  // Valid JSON need not be an object. Since contains() is false on an array, a text such as [1, 2]
  // would otherwise load as an empty controller.
  if (!root.is_object()) {
    Log::Warning("AnimatorController : FromJson : the text is not a JSON object");
    return nullptr;
  }
  try {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = StringOf(root, "name", "controller", "");
    // A copy, so inline clips can be added without changing the caller's map. An inline clip
    // replaces a given one of the same name, and of two inline clips with one name the later wins.
    std::map<std::string, std::shared_ptr<AnimationClip>> known = clips;
    for (const json& c : ArrayOf(root, "clips", "controller")) {
      auto clip = ClipFromJson(c, "a clip");
      known[clip->name] = clip;
    }
    for (const json& p : ArrayOf(root, "parameters", "controller")) {
      const std::string name = StringOf(p, "name", "a parameter", "");
      if (name.empty()) throw LoadError("a parameter needs a name");
      const std::string at = "parameter " + Cut(name);
      // AddParameter would silently ignore a repeated name, so the loader tests for it and appends
      // the finished parameter itself, defaults included.
      if (controller->FindParameterIndex(name) >= 0)
        throw LoadError("parameter '" + Cut(name) + "' is declared twice");
      AnimatorControllerParameter parameter;
      parameter.name = name;
      parameter.type = ParameterTypeOf(StringOf(p, "type", at, "float"), at);
      if (p.contains("default")) {
        const json& d = p.at("default");
        // A bool default sets only the bool copy and leaves the float and the int at 0. A number
        // sets all three whatever the declared type: 2.7 gives 2.7, 2 and true.
        if (d.is_boolean()) {
          parameter.defaultBool = d.get<bool>();
        } else if (d.is_number()) {
          // Every typed copy of the default must fit its type: 1e20 is no int.
          const double value = d.get<double>();
          // The range is tested before the cast below, because converting a double that does not
          // fit an int is undefined behaviour. It applies to float parameters as well, so a float
          // default of 3e9 is refused.
          if (!JsonInput::ToFloat(d, &parameter.defaultFloat) || value < INT_MIN ||
              value > INT_MAX) {
            throw LoadError(at + ".default is out of range (" + JsonInput::Excerpt(d) + ")");
          }
          parameter.defaultInt = static_cast<int>(value);
          parameter.defaultBool = value != 0;
        } else {
          throw LoadError(at + ".default must be a number or a bool");
        }
      }
      controller->parameters.push_back(std::move(parameter));
    }
    for (const json& l : ArrayOf(root, "layers", "controller")) {
      // This reference points into the controller's vector of layers. It holds for the whole loop
      // body because the next AddLayer comes only with the next layer.
      AnimatorControllerLayer& layer =
          controller->AddLayer(StringOf(l, "name", "a layer", "Layer"));
      const std::string at = "layer '" + Cut(layer.name) + "'";
      layer.defaultWeight = FloatOf(l, "weight", at, 1);
      layer.defaultState = StringOf(l, "defaultState", at, "");
      for (const json& s : ArrayOf(l, "states", at)) {
        AnimatorState state;
        state.name = StringOf(s, "name", at + " state", "");
        if (state.name.empty()) throw LoadError(at + ": a state needs a name");
        const std::string named = Cut(state.name);
        // Lookups stop at the first match, so a second state of this name could never be reached
        // by a transition. The state being read is not in the layer yet, so it cannot match
        // itself.
        if (layer.FindState(state.name) >= 0)
          throw LoadError(at + ": state '" + named + "' is declared twice");
        const std::string clipName = StringOf(s, "clip", "state " + named, "");
        // Without a clip name `motion` stays null, which is allowed; a name that is given must be
        // known.
        if (!clipName.empty()) {
          auto found = known.find(clipName);
          if (found == known.end()) {
            throw LoadError("state '" + named + "' plays unknown clip '" + Cut(clipName) + "'");
          }
          state.motion = found->second;
        }
        state.speed = FloatOf(s, "speed", "state " + named, 1);
        state.speedParameter = StringOf(s, "speedParameter", "state " + named, "");
        state.tag = StringOf(s, "tag", "state " + named, "");
        for (const json& b : ArrayOf(s, "behaviours", "state " + named)) {
          if (!b.is_string())
            throw LoadError("state '" + named + "': behaviours are named by strings");
          // The name is resolved during loading, so a behaviour has to be registered before an
          // asset that uses it is loaded. Only the factory is kept here; no hook is created yet.
          auto factory = StateMachineBehaviourRegistry::Find(b.get<std::string>());
          if (!factory) {
            throw LoadError("state '" + named + "' uses unregistered behaviour '" +
                            Cut(b.get<std::string>()) + "'");
          }
          state.behaviours.push_back(std::move(factory));
        }
        for (const json& t : ArrayOf(s, "transitions", "state " + named)) {
          state.transitions.push_back(TransitionFromJson(t, named));
        }
        // The state is built as a local and moved in once complete. Nothing may use `state` after
        // this within the loop body.
        layer.states.push_back(std::move(state));
      }
      for (const json& t : ArrayOf(l, "anyState", at)) {
        layer.anyStateTransitions.push_back(TransitionFromJson(t, "any state"));
      }
    }
    // Has to follow the layer loop, since only now are all the states and parameters present that
    // the names may refer to.
    Validate(*controller);
    return controller;
  } catch (const LoadError& e) {
    // The half-built controller was owned by a shared_ptr inside the try block, so it is already
    // released when this runs.
    Log::Warning(std::string("AnimatorController : FromJson : ") + e.what());
  } catch (const json::exception& e) {
    // Catches what the JSON library itself throws. Other exceptions, such as running out of
    // memory, pass on to the caller.
    Log::Warning(std::string("AnimatorController : FromJson : ") + e.what());
  }
  return nullptr;
}

// Reads the whole file as bytes and hands it to FromJson without a clip map, so the states of a
// file can use only clips that the same file declares inline.
std::shared_ptr<AnimatorController> AnimatorController::LoadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("AnimatorController : LoadFromFile : cannot open '" + path + "'");
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto controller = FromJson(text.str());
  // FromJson has already logged the fault but does not know the path, so this second warning adds
  // it.
  if (!controller)
    Log::Warning("AnimatorController : LoadFromFile : '" + path + "' was not loaded");
  return controller;
}

}  // namespace engine
