#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_bindings.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Transform;

/// Which clock advances an animator: scaled game time, or real frame time
/// (menus that animate while the game is paused).
enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// A snapshot of one playing state. The names point into the controller and
/// stay valid while it lives.
struct AnimatorStateInfo {
  std::string_view name;
  std::string_view tag;
  /// Whole loops plus the fraction of the current one; may pass 1 (and go
  /// below 0 when playing backwards).
  float normalizedTime = 0;
  /// The clip's length in seconds.
  float length = 0;
  /// The state's own speed.
  float speed = 1;
  /// The value of its speed parameter (1 without one).
  float speedMultiplier = 1;
  bool loop = false;
  /// Index in the layer, or -1 when nothing plays.
  int stateIndex = -1;

  bool IsName(std::string_view stateName) const { return stateIndex >= 0 && name == stateName; }
  bool IsTag(std::string_view stateTag) const { return stateIndex >= 0 && tag == stateTag; }
};

/// Plays an AnimatorController on its object: parameters drive the
/// transitions between states, and the playing clips write their curves
/// into the object tree. The scene's AnimationSystem advances every enabled
/// animator after Update; `Advance(0)` (or `EvaluateNow()`) applies the
/// pose at once.
///
/// Disabling the component pauses it. Switching its object off resets it to
/// the entry states and default parameters when next switched on, unless
/// `keepAnimatorStateOnDisable`.
class Animator : public Behaviour {
 public:
  /// Before ordinary components, so they find it initialised when they wake.
  static constexpr int kExecutionOrder = -100;

  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  /// Multiplies every state's speed.
  float speed = 1;
  bool keepAnimatorStateOnDisable = false;

  Animator() = default;
  explicit Animator(std::shared_ptr<AnimatorController> controller)
      : controller_(std::move(controller)) {}

  void SetController(std::shared_ptr<AnimatorController> controller);
  const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
  /// The controller is bound: its states and parameters are live.
  bool isInitialized() const { return bound_; }

  /// Jumps to a state at a normalised time, cancelling any transition. A
  /// state already playing restarts. An empty name means the layer's entry
  /// state. Its hooks run on the next advance.
  void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0);
  /// Blends into a state over a fraction of the current state's length.
  void CrossFade(const std::string& stateName, float normalizedDuration, int layer = 0,
                 float normalizedTimeOffset = 0);
  /// Blends into a state over `seconds`.
  void CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer = 0,
                            float normalizedTimeOffset = 0);

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  /// Advances the state machine by `deltaTime` seconds (times `speed`) and
  /// writes the pose. Works while disabled too, so code can force a pose.
  void Advance(float deltaTime);
  /// Advance(0): takes transitions whose conditions hold and applies the
  /// pose in this frame.
  void EvaluateNow() { Advance(0); }
  /// Resolves the curve targets again (after the object tree changed) and
  /// restarts from the entry states.
  void Rebind();

  int layerCount() const { return static_cast<int>(layers_.size()); }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  /// The destination of the running transition (stateIndex -1 when none).
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  /// Receives the clip events of that name, besides the components of the
  /// object that registered a handler for it.
  void AddEventHandler(const std::string& functionName,
                       std::function<void(const AnimationEvent&)> handler);

  /// This animator's instance of the first hook of type T, on any state.
  template <class T>
  T* GetBehaviour() const {
    for (const auto& layer : hooks_) {
      for (const auto& state : layer) {
        for (const auto& hook : state) {
          if (auto* typed = dynamic_cast<T*>(hook.get())) return typed;
        }
      }
    }
    return nullptr;
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct StateRun {
    int state = -1;
    float normalizedTime = 0;
    float previousNormalizedTime = 0;
    /// OnStateEnter has run.
    bool entered = false;
    /// No advance yet: events and exit times at the start time count.
    bool fresh = true;
    /// The latest advance was the first one.
    bool firstAdvance = false;
  };
  struct LayerRun {
    StateRun current;
    StateRun next;
    bool inTransition = false;
    float transitionElapsed = 0;
    float transitionDuration = 0;
    float weight = 1;
    /// Entered states replaced by Play or CrossFade; their OnStateExit is due.
    StateRun pendingExits[4];
    int pendingExitCount = 0;
  };
  struct Parameter {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  enum class ChannelKind : uint8_t { Position, Euler, Scale, Active, Float };
  struct Channel {
    ChannelKind kind = ChannelKind::Float;
    int target = -1;
    int axis = 0;
    float value = 0;
    float layerSum = 0;
    float layerWeight = 0;
    bool touched = false;
  };
  struct TransformTarget {
    Ref<Transform> transform;
    // What we wrote last, so a partial rotation can be blended from the
    // angles we set rather than ones read back through a quaternion.
    Quaternion lastRotation;
    Vector3 lastEuler;
    bool hasLast = false;
  };
  struct FloatTarget {
    Ref<Component> component;
    const AnimationBindings::Binding* binding = nullptr;
  };
  struct ClipTargets {
    const AnimationClip* clip = nullptr;
    /// Channel per curve of the clip, -1 when its target was not found.
    std::vector<int> channelOfCurve;
  };

  bool EnsureBound();
  void Bind();
  int ResolveClip(const AnimationClip& clip);
  int ResolveChannel(const EditorCurveBinding& binding);
  int FindParameterOrWarn(const std::string& name, const char* operation) const;
  const AnimatorState* StateAt(int layer, int state) const;
  float StateLength(int layer, int state) const;
  float StateSpeedMultiplier(const AnimatorState& state) const;
  AnimatorStateInfo MakeInfo(int layer, const StateRun& run) const;
  void QueueExit(LayerRun& run, const StateRun& state);
  void StartCrossFade(const std::string& stateName, float seconds, int layer,
                      float normalizedTimeOffset, const char* operation);

  void UpdateLayer(int layer, float deltaTime);
  void AdvanceRun(int layer, StateRun& run, float deltaTime);
  bool CheckTransitions(int layer);
  bool TransitionHolds(int layer, const AnimatorStateTransition& t, const StateRun& from) const;
  void TakeTransition(int layer, const AnimatorStateTransition& t);
  void CollectEvents(const AnimationClip& clip, float from, float to, bool includeStart);
  void RunHooks(int layer, const StateRun& run, int which);

  void EvaluatePose();
  void Accumulate(int layer, const StateRun& run, float weight);
  void ReadChannels();
  void WriteChannels();
  void DispatchEvents(size_t first);

  std::shared_ptr<AnimatorController> controller_;
  bool bound_ = false;
  bool rebindPending_ = false;
  int depth_ = 0;
  std::vector<LayerRun> layers_;
  std::vector<Parameter> parameters_;
  /// hooks_[layer][state]: this animator's hook instances.
  std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> hooks_;
  /// clipTargetOfState_[layer][state]: index into clipTargets_, or -1.
  std::vector<std::vector<int>> clipTargetOfState_;
  std::vector<ClipTargets> clipTargets_;
  std::vector<Channel> channels_;
  std::vector<TransformTarget> transformTargets_;
  std::vector<FloatTarget> floatTargets_;
  std::vector<const AnimationEvent*> firedEvents_;
  std::vector<std::pair<std::string, std::function<void(const AnimationEvent&)>>> eventHandlers_;
};

}  // namespace engine
