/*
 * Runs an animator controller's state machine for one object. Binding copies the controller's
 * defaults into parameters and per-layer runs, which the setters, Play and CrossFade then change.
 * Advance moves the layers on, calling enter, update and exit hooks and checking transitions, then
 * evaluates the pose and last delivers the clip events collected on the way. Hooks and handlers
 * may play states, swap the controller or destroy the animator, so depth_ blocks rebinding during
 * an advance and the walks check afterwards whether they may go on.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_event_handlers.h"
#include "engine/animation/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

constexpr int kHookEnter = 0;
constexpr int kHookUpdate = 1;
constexpr int kHookExit = 2;
// A state without a clip still takes time, so exit times on it work.
constexpr float kEmptyStateLength = 1;
// Far more loops than any frame should cover; bounds the event walk when a
// tiny clip meets a long frame.
constexpr int kMaxLoopsPerAdvance = 64;

}  // namespace

// ---- Set-up -----------------------------------------------------------------

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  // Data bound to the old controller no longer fits. On an inactive object the new binding waits
  // for OnEnable or the next call that goes through EnsureBound.
  bound_ = false;
  if (controller_ && gameObject() && gameObject()->activeInHierarchy()) EnsureBound();
}

void Animator::OnEnable() {
  if (Scene* scene = gameObject()->scene()) scene->System<AnimationSystem>().Register(this);
  // Without a pending reset, or with keepAnimatorStateOnDisable set, the bound data is left alone
  // and the machine resumes where it stopped.
  if (rebindPending_ && !keepAnimatorStateOnDisable) bound_ = false;
  rebindPending_ = false;
  EnsureBound();
}

void Animator::OnDisable() {
  if (Scene* scene = gameObject()->scene()) {
    if (auto* system = scene->FindSystem<AnimationSystem>()) system->Unregister(this);
  }
  // Switching the object off restarts the machine when it comes back; the
  // reset waits until then, since this may run inside our own advance.
  if (enabled()) rebindPending_ = true;
}

// Binds on first need. While an advance is running, depth_ is above zero and binding is refused,
// because Bind would clear the hooks and layers being walked; the next outermost Advance does it
// instead.
bool Animator::EnsureBound() {
  if (!controller_) return false;
  if (!bound_ && depth_ == 0) Bind();
  return bound_;
}

void Animator::Rebind() {
  bound_ = false;
  EnsureBound();
}

// Rebuilds all the run-time data from the controller, so parameter values, layer weights and
// playing states fall back to their defaults. Layers, states and parameters are addressed by the
// same index here as in the controller.
void Animator::Bind() {
  const AnimatorController& c = *controller_;
  parameters_.assign(c.parameters.size(), Parameter{});
  for (size_t i = 0; i < c.parameters.size(); ++i) {
    parameters_[i].f = c.parameters[i].defaultFloat;
    parameters_[i].i = c.parameters[i].defaultInt;
    parameters_[i].b = c.parameters[i].defaultBool;
  }
  layers_.assign(c.layers.size(), LayerRun{});
  hooks_.clear();
  hooks_.resize(c.layers.size());
  clipTargetOfState_.assign(c.layers.size(), {});
  clipTargets_.clear();
  channels_.clear();
  transformTargets_.clear();
  floatTargets_.clear();
  for (size_t l = 0; l < c.layers.size(); ++l) {
    const AnimatorControllerLayer& layer = c.layers[l];
    // The base layer has full weight whatever its default says; SetLayerWeight refuses to change
    // it for the same reason.
    layers_[l].weight = l == 0 ? 1 : layer.defaultWeight;
    layers_[l].current.state = layer.defaultStateIndex();
    hooks_[l].resize(layer.states.size());
    // -1 marks a state without a clip.
    clipTargetOfState_[l].assign(layer.states.size(), -1);
    for (size_t s = 0; s < layer.states.size(); ++s) {
      const AnimatorState& state = layer.states[s];
      for (const auto& factory : state.behaviours) {
        // The factories run at each bind, so hook objects belong to this animator and lose what
        // they stored when it binds again. An empty factory, or one that returns null, adds
        // nothing.
        if (auto hook = factory ? factory() : nullptr) hooks_[l][s].push_back(std::move(hook));
      }
      if (state.motion) clipTargetOfState_[l][s] = ResolveClip(*state.motion);
    }
  }
  firedEvents_.reserve(16);
  bound_ = true;
}

// ---- Parameters ---------------------------------------------------------------

int Animator::FindParameterOrWarn(const std::string& name, const char* operation) const {
  // The index also fits parameters_ once bound, since Bind sizes that array from the same
  // controller list.
  const int index = controller_ ? controller_->FindParameterIndex(name) : -1;
  if (index < 0) {
    Log::Warning(std::string("Animator : ") + operation + " : parameter '" + name +
                 "' does not exist on '" + (gameObject() ? gameObject()->name() : std::string()) +
                 "'");
  }
  return index;
}

bool Animator::HasParameter(const std::string& name) const {
  return controller_ && controller_->FindParameterIndex(name) >= 0;
}

void Animator::SetTrigger(const std::string& name) {
  if (!EnsureBound()) return;
  const int i = FindParameterOrWarn(name, "SetTrigger");
  // Stays set until a transition conditioned on it is taken, ResetTrigger or SetBool clears it, or
  // the animator binds again.
  if (i >= 0) parameters_[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(const std::string& name) {
  if (!EnsureBound()) return;
  const int i = FindParameterOrWarn(name, "ResetTrigger");
  if (i >= 0) parameters_[static_cast<size_t>(i)].b = false;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (!EnsureBound()) return;
  const int i = FindParameterOrWarn(name, "SetBool");
  if (i >= 0) parameters_[static_cast<size_t>(i)].b = value;
}

bool Animator::GetBool(const std::string& name) const {
  // A const getter cannot bind, so before the first bind it answers false without a warning.
  const int i = bound_ ? FindParameterOrWarn(name, "GetBool") : -1;
  return i >= 0 && parameters_[static_cast<size_t>(i)].b;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (!EnsureBound()) return;
  const int i = FindParameterOrWarn(name, "SetFloat");
  if (i < 0) return;
  Parameter& p = parameters_[static_cast<size_t>(i)];
  p.f = value;
  // Both forms are kept in step so that either getter works; the integer is cut towards zero, so
  // 2.7 stores 2.
  p.i = static_cast<int>(value);
}

float Animator::GetFloat(const std::string& name) const {
  const int i = bound_ ? FindParameterOrWarn(name, "GetFloat") : -1;
  if (i < 0) return 0;
  const auto type = controller_->parameters[static_cast<size_t>(i)].type;
  const Parameter& p = parameters_[static_cast<size_t>(i)];
  // Bind copies the integer and float defaults separately, so the declared type decides which one
  // counts: an Int parameter with default 3 reads as 3 even while its float default is 0.
  return type == AnimatorControllerParameterType::Int ? static_cast<float>(p.i) : p.f;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (!EnsureBound()) return;
  const int i = FindParameterOrWarn(name, "SetInteger");
  if (i < 0) return;
  Parameter& p = parameters_[static_cast<size_t>(i)];
  p.i = value;
  p.f = static_cast<float>(value);
}

int Animator::GetInteger(const std::string& name) const {
  const int i = bound_ ? FindParameterOrWarn(name, "GetInteger") : -1;
  if (i < 0) return 0;
  const auto type = controller_->parameters[static_cast<size_t>(i)].type;
  const Parameter& p = parameters_[static_cast<size_t>(i)];
  return type == AnimatorControllerParameterType::Float ? static_cast<int>(p.f) : p.i;
}

// ---- Playing ------------------------------------------------------------------

const AnimatorState* Animator::StateAt(int layer, int state) const {
  // Takes any pair of indices and answers null outside the ranges, which also covers the negative
  // state of a layer that has nothing to play.
  if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size()))
    return nullptr;
  const auto& states = controller_->layers[static_cast<size_t>(layer)].states;
  if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
  return &states[static_cast<size_t>(state)];
}

float Animator::StateLength(int layer, int state) const {
  const AnimatorState* s = StateAt(layer, state);
  if (!s || !s->motion) return kEmptyStateLength;
  const float length = s->motion->length();
  // The result is above zero for clips of length zero too, because AdvanceRun divides by it.
  return length > 0 ? length : kEmptyStateLength;
}

float Animator::StateSpeedMultiplier(const AnimatorState& state) const {
  // An unnamed or unknown speed parameter leaves the speed unchanged rather than stopping the
  // state.
  if (state.speedParameter.empty()) return 1;
  const int i = controller_->FindParameterIndex(state.speedParameter);
  if (i < 0) return 1;
  const auto type = controller_->parameters[static_cast<size_t>(i)].type;
  const Parameter& p = parameters_[static_cast<size_t>(i)];
  return type == AnimatorControllerParameterType::Int ? static_cast<float>(p.i) : p.f;
}

AnimatorStateInfo Animator::MakeInfo(int layer, const StateRun& run) const {
  AnimatorStateInfo info;
  const AnimatorState* s = StateAt(layer, run.state);
  if (!s) return info;
  info.name = s->name;
  info.tag = s->tag;
  info.normalizedTime = run.normalizedTime;
  // Reports the clip's own length, 0 without a clip, although timing then runs on
  // kEmptyStateLength.
  info.length = s->motion ? s->motion->length() : 0;
  info.speed = s->speed;
  info.speedMultiplier = StateSpeedMultiplier(*s);
  info.loop = s->motion && s->motion->loop;
  info.stateIndex = run.state;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!bound_ || layer < 0 || layer >= layerCount()) return {};
  return MakeInfo(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (!bound_ || layer < 0 || layer >= layerCount() ||
      !layers_[static_cast<size_t>(layer)].inTransition)
    return {};
  return MakeInfo(layer, layers_[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
  return bound_ && layer >= 0 && layer < layerCount() &&
         layers_[static_cast<size_t>(layer)].inTransition;
}

float Animator::GetLayerWeight(int layer) const {
  if (!bound_ || layer < 0 || layer >= layerCount()) return 0;
  return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (!EnsureBound() || layer <= 0 || layer >= layerCount()) return;
  layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::QueueExit(LayerRun& run, const StateRun& state) {
  // A state whose enter hook has not been run gets no exit hook either, so a state played and
  // replaced between two advances goes unnoticed.
  if (!state.entered || state.state < 0) return;
  if (run.pendingExitCount == static_cast<int>(std::size(run.pendingExits))) {
    // Many plays between two advances: only the oldest and newest matter.
    run.pendingExits[run.pendingExitCount - 1] = state;
    return;
  }
  run.pendingExits[run.pendingExitCount++] = state;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  if (!EnsureBound()) {
    Log::Warning("Animator : Play : '" + (gameObject() ? gameObject()->name() : std::string()) +
                 "' has no controller");
    return;
  }
  if (layer < 0 || layer >= layerCount()) {
    Log::Warning("Animator : Play : layer " + std::to_string(layer) + " does not exist on '" +
                 gameObject()->name() + "'");
    return;
  }
  const AnimatorControllerLayer& l = controller_->layers[static_cast<size_t>(layer)];
  // An empty name picks the layer's default state.
  const int state = stateName.empty() ? l.defaultStateIndex() : l.FindState(stateName);
  if (state < 0) {
    Log::Warning("Animator : Play : state '" + stateName + "' could not be found on '" +
                 gameObject()->name() + "'");
    return;
  }
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  // The exit hooks are queued for the next advance rather than run here, so Play can be called
  // from within a hook. During a fade both states are leaving, the current one first.
  QueueExit(run, run.current);
  if (run.inTransition) QueueExit(run, run.next);
  run.inTransition = false;
  run.next = StateRun{};
  run.current = StateRun{};
  run.current.state = state;
  // With both times equal, the first advance covers the span from the requested start, and events
  // before it are not fired.
  run.current.normalizedTime = run.current.previousNormalizedTime = normalizedTime;
}

void Animator::CrossFade(const std::string& stateName, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
  if (!EnsureBound() || layer < 0 || layer >= layerCount()) {
    Log::Warning("Animator : CrossFade : no layer " + std::to_string(layer) + " to play '" +
                 stateName + "' on");
    return;
  }
  const LayerRun& run = layers_[static_cast<size_t>(layer)];
  // The duration is a fraction of the current state's length: 0.25 on a state of 2 seconds fades
  // for 0.5 seconds. That state's speed is not taken into account.
  StartCrossFade(stateName, normalizedDuration * StateLength(layer, run.current.state), layer,
                 normalizedTimeOffset, "CrossFade");
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer,
                                    float normalizedTimeOffset) {
  if (!EnsureBound() || layer < 0 || layer >= layerCount()) {
    Log::Warning("Animator : CrossFadeInFixedTime : no layer " + std::to_string(layer) +
                 " to play '" + stateName + "' on");
    return;
  }
  StartCrossFade(stateName, seconds, layer, normalizedTimeOffset, "CrossFadeInFixedTime");
}

void Animator::StartCrossFade(const std::string& stateName, float seconds, int layer,
                              float normalizedTimeOffset, const char* operation) {
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  // With no time to fade over, or no state to fade from, this is a plain Play.
  if (seconds <= 0 || run.current.state < 0) {
    Play(stateName, layer, normalizedTimeOffset);
    return;
  }
  const AnimatorControllerLayer& l = controller_->layers[static_cast<size_t>(layer)];
  const int state = stateName.empty() ? l.defaultStateIndex() : l.FindState(stateName);
  if (state < 0) {
    Log::Warning(std::string("Animator : ") + operation + " : state '" + stateName +
                 "' could not be found on '" + gameObject()->name() + "'");
    return;
  }
  // A new fade replaces the target of a running one. The current state stays as the source, so it
  // gets no exit here.
  if (run.inTransition) QueueExit(run, run.next);
  run.next = StateRun{};
  run.next.state = state;
  run.next.normalizedTime = run.next.previousNormalizedTime = normalizedTimeOffset;
  run.inTransition = true;
  run.transitionElapsed = 0;
  run.transitionDuration = seconds;
}

void Animator::AddEventHandler(const std::string& functionName,
                               std::function<void(const AnimationEvent&)> handler) {
  if (handler) eventHandlers_.emplace_back(functionName, std::move(handler));
}

// ---- Advancing ------------------------------------------------------------------

void Animator::Advance(float deltaTime) {
  if (!controller_) return;
  // Applies a reset that is still pending when an advance comes. It needs depth 0, as EnsureBound
  // would otherwise refuse to bind.
  if (rebindPending_ && depth_ == 0 && gameObject()->activeInHierarchy()) {
    rebindPending_ = false;
    if (!keepAnimatorStateOnDisable) bound_ = false;
  }
  if (!EnsureBound()) return;
  // Hooks and events may swap the controller; keep this one alive meanwhile.
  const std::shared_ptr<AnimatorController> keep = controller_;
  // The handle turns empty when a hook or handler destroys the animator, which ends the steps
  // below.
  const Ref<Animator> self(this);
  ++depth_;
  // A hook or handler may call Advance again. The nested call adds its events after this mark,
  // delivers those and cuts the list back to it, leaving the outer call's events in place.
  const size_t firstEvent = firedEvents_.size();
  const float dt = deltaTime * speed;
  for (int l = 0; l < layerCount() && self && controller_ == keep; ++l) UpdateLayer(l, dt);
  // The pose comes after all layers have moved and before the events, so handlers find the object
  // already posed for this advance.
  if (self && controller_ == keep) EvaluatePose();
  if (self && controller_ == keep) DispatchEvents(firstEvent);
  firedEvents_.resize(std::min(firedEvents_.size(), firstEvent));
  --depth_;
}

void Animator::RunHooks(int layer, const StateRun& run, int which) {
  if (run.state < 0) return;
  auto& hooks = hooks_[static_cast<size_t>(layer)][static_cast<size_t>(run.state)];
  if (hooks.empty()) return;
  // Taken once before the first hook, so all hooks of the state get the same information even if
  // one of them changes the animator.
  const AnimatorStateInfo info = MakeInfo(layer, run);
  const auto keep = controller_;
  for (size_t i = 0; i < hooks.size(); ++i) {
    StateMachineBehaviour* hook = hooks[i].get();
    if (which == kHookEnter) {
      hook->OnStateEnter(*this, info, layer);
    } else if (which == kHookUpdate) {
      hook->OnStateUpdate(*this, info, layer);
    } else {
      hook->OnStateExit(*this, info, layer);
    }
    // A hook that rebound or replaced the controller ends the walk.
    if (controller_ != keep || !bound_ || isDestroyed()) return;
  }
}

void Animator::UpdateLayer(int layer, float dt) {
  auto run = [&]() -> LayerRun& { return layers_[static_cast<size_t>(layer)]; };
  const auto keep = controller_;
  // To be asked after every hook call: a swapped controller, a Rebind or a destroyed animator
  // means the rest of this update must not run. Rebind clears bound_ at once, but the data is
  // rebuilt later.
  auto alive = [&]() { return controller_ == keep && bound_ && !isDestroyed(); };

  // Exits of states replaced by Play or CrossFade, then the new entries.
  while (run().pendingExitCount > 0 && alive()) {
    // Copied and removed from the queue before its hook runs, because that hook may call Play and
    // queue another exit, which this loop then picks up.
    const StateRun exiting = run().pendingExits[0];
    LayerRun& r = run();
    for (int i = 1; i < r.pendingExitCount; ++i) r.pendingExits[i - 1] = r.pendingExits[i];
    --r.pendingExitCount;
    RunHooks(layer, exiting, kHookExit);
  }
  if (!alive() || run().current.state < 0) return;
  if (!run().current.entered) {
    // Set before the hook runs, so that a Play from inside it finds the state entered and queues
    // its exit.
    run().current.entered = true;
    RunHooks(layer, run().current, kHookEnter);
    if (!alive()) return;
  }
  if (run().inTransition && !run().next.entered) {
    run().next.entered = true;
    RunHooks(layer, run().next, kHookEnter);
    if (!alive()) return;
  }

  AdvanceRun(layer, run().current, dt);
  if (run().inTransition) {
    AdvanceRun(layer, run().next, dt);
    // The fade counts elapsed time in either direction, so it also ends when the animator's speed
    // is negative.
    run().transitionElapsed += std::fabs(dt);
    if (run().transitionElapsed >= run().transitionDuration) {
      LayerRun& r = run();
      const StateRun exiting = r.current;
      // The target becomes current before the exit hook runs, so a hook that asks for the current
      // state sees the new one, and a Play from it replaces that one.
      r.current = r.next;
      r.next = StateRun{};
      r.inTransition = false;
      RunHooks(layer, exiting, kHookExit);
      if (!alive()) return;
    }
  }
  // Transitions wait for a running fade to end; one that ended just above lets them be checked in
  // the same advance.
  if (!run().inTransition) {
    CheckTransitions(layer);
    if (!alive()) return;
  }
  // A state that a hook has just played is not entered yet and gets no update before its enter
  // hook.
  if (run().current.entered) RunHooks(layer, run().current, kHookUpdate);
  if (!alive()) return;
  if (run().inTransition && run().next.entered) RunHooks(layer, run().next, kHookUpdate);
}

void Animator::AdvanceRun(int layer, StateRun& run, float dt) {
  const AnimatorState* s = StateAt(layer, run.state);
  if (!s) return;
  const float length = StateLength(layer, run.state);
  run.previousNormalizedTime = run.normalizedTime;
  // Normalized time counts whole lengths and is not wrapped, so from a start at 0, 2.25 is a
  // quarter into the third loop. With dt 0.1, speed 1, multiplier 2 and length 0.5 it grows by
  // 0.4.
  run.normalizedTime += dt * s->speed * StateSpeedMultiplier(*s) / length;
  if (s->motion && !s->motion->events().empty()) {
    CollectEvents(*s->motion, run.previousNormalizedTime * length, run.normalizedTime * length,
                  run.fresh);
  }
  // Remembers for TransitionHolds that this was the run's first advance. Clearing fresh makes the
  // starting time count as included just once.
  run.firstAdvance = run.fresh;
  run.fresh = false;
}

// Collects the events between two clip times in seconds, in playing order. The start is left out
// unless includeStart is set, because the previous advance already covered it; the first advance
// includes it so that an event at time 0 fires.
void Animator::CollectEvents(const AnimationClip& clip, float from, float to, bool includeStart) {
  const float length = clip.length();
  const auto& events = clip.events();
  if (!clip.loop || length <= 0) {
    // A clip that holds its ends fires each event once on the way through.
    const float a = std::clamp(from, 0.0f, std::max(length, 0.0f));
    // Clamping keeps the end from firing again. With length 2, going from 1.9 to 2.3 becomes 1.9
    // to 2 and fires an event at 2; the next advance clamps both ends to 2 and fires nothing.
    const float b = std::clamp(to, 0.0f, std::max(length, 0.0f));
    for (const AnimationEvent& e : events) {
      const bool forward = b >= a;
      const bool inside = forward ? (e.time > a || (includeStart && e.time >= a)) && e.time <= b
                                  : (e.time < a || (includeStart && e.time <= a)) && e.time >= b;
      if (inside && !(a == b && !includeStart)) firedEvents_.push_back(&e);
    }
    return;
  }
  // A looping clip fires each event once per loop it passes through.
  const bool forward = to >= from;
  const float lo = forward ? from : to;
  const float hi = forward ? to : from;
  if (lo == hi && !includeStart) return;
  // Loops are numbered from time 0, and floor keeps the numbers right below it. With length 2,
  // going from 3.5 to 4.5 touches loops 1 and 2: an event at 1.8 fires at 3.8, one at 0.5 fires at
  // 4.5.
  const int firstLoop = static_cast<int>(std::floor(lo / length));
  const int lastLoop =
      std::min(static_cast<int>(std::floor(hi / length)), firstLoop + kMaxLoopsPerAdvance);
  if (forward) {
    for (int k = firstLoop; k <= lastLoop; ++k) {
      for (const AnimationEvent& e : events) {
        const float t = e.time + static_cast<float>(k) * length;
        if ((t > lo || (includeStart && t >= lo)) && t <= hi) firedEvents_.push_back(&e);
      }
    }
  } else {
    // Played backwards, the later loops and later events are passed first, so both walks run in
    // reverse.
    for (int k = lastLoop; k >= firstLoop; --k) {
      for (size_t i = events.size(); i-- > 0;) {
        const float t = events[i].time + static_cast<float>(k) * length;
        if ((t < hi || (includeStart && t <= hi)) && t >= lo) firedEvents_.push_back(&events[i]);
      }
    }
  }
}

bool Animator::TransitionHolds(int layer, const AnimatorStateTransition& t,
                               const StateRun& from) const {
  // With neither a condition nor an exit time there is nothing to wait for, and such a transition
  // is not taken.
  if (!t.hasExitTime && t.conditions.empty()) return false;
  for (const AnimatorCondition& c : t.conditions) {
    const int i = controller_->FindParameterIndex(c.parameter);
    // A condition on an unknown parameter blocks the transition without a warning.
    if (i < 0) return false;
    const auto type = controller_->parameters[static_cast<size_t>(i)].type;
    const Parameter& p = parameters_[static_cast<size_t>(i)];
    // Everything is compared as a float; a bool or trigger counts as 1 or 0, so If and IfNot also
    // work on numbers as tests for non-zero and zero.
    const float value =
        type == AnimatorControllerParameterType::Float
            ? p.f
            : (type == AnimatorControllerParameterType::Int ? static_cast<float>(p.i)
                                                            : (p.b ? 1.0f : 0.0f));
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        holds = value != 0;
        break;
      case AnimatorConditionMode::IfNot:
        holds = value == 0;
        break;
      case AnimatorConditionMode::Greater:
        holds = value > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = value < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        holds = value == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = value != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  if (t.hasExitTime) {
    (void)layer;
    // Sorted, since time runs backwards at negative speed.
    const float lo = std::min(from.previousNormalizedTime, from.normalizedTime);
    const float hi = std::max(from.previousNormalizedTime, from.normalizedTime);
    // From 1 up, the exit time counts from the state's start and stays reached: 2.5 holds at any
    // time from two and a half lengths on.
    if (t.exitTime >= 1) return hi >= t.exitTime;
    // Below 1 the exit time comes round once per loop.
    const float k = std::floor(hi - t.exitTime);
    // This is the latest crossing not after hi. With exit time 0.75, going from 1.6 to 1.8 gives k
    // 1 and crossing 1.75, which lies inside, so it holds. From 1.8 to 1.9 the crossing is again
    // 1.75, already passed, so conditions that turn true late wait for the next loop.
    const float crossing = t.exitTime + k;
    if (k < 0 || crossing > hi) return false;
    // The lower end counts on the first advance alone, so a state started exactly at its exit time
    // can still leave.
    return crossing > lo || (from.firstAdvance && crossing >= lo);
  }
  return true;
}

bool Animator::CheckTransitions(int layer) {
  const AnimatorControllerLayer& l = controller_->layers[static_cast<size_t>(layer)];
  const StateRun& current = layers_[static_cast<size_t>(layer)].current;
  // Transitions from any state go before the state's own, and in both lists the first that holds
  // wins, so list order is priority.
  for (const AnimatorStateTransition& t : l.anyStateTransitions) {
    if (!t.canTransitionToSelf && l.FindState(t.destinationState) == current.state) continue;
    if (TransitionHolds(layer, t, current)) {
      TakeTransition(layer, t);
      return true;
    }
  }
  const AnimatorState* s = StateAt(layer, current.state);
  if (!s) return false;
  for (const AnimatorStateTransition& t : s->transitions) {
    if (TransitionHolds(layer, t, current)) {
      TakeTransition(layer, t);
      return true;
    }
  }
  return false;
}

void Animator::TakeTransition(int layer, const AnimatorStateTransition& t) {
  const AnimatorControllerLayer& l = controller_->layers[static_cast<size_t>(layer)];
  const int destination = l.FindState(t.destinationState);
  // Checked before any trigger is spent, so a transition without a destination leaves the
  // parameters as they were.
  if (destination < 0) {
    Log::Warning("Animator : Transition : state '" + t.destinationState +
                 "' could not be found on '" + gameObject()->name() + "'");
    return;
  }
  // A trigger is spent by the transition it fired.
  for (const AnimatorCondition& c : t.conditions) {
    const int i = controller_->FindParameterIndex(c.parameter);
    if (i >= 0 && controller_->parameters[static_cast<size_t>(i)].type ==
                      AnimatorControllerParameterType::Trigger) {
      parameters_[static_cast<size_t>(i)].b = false;
    }
  }
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  const float seconds =
      t.hasFixedDuration ? t.duration : t.duration * StateLength(layer, run.current.state);
  StateRun next;
  next.state = destination;
  next.normalizedTime = next.previousNormalizedTime = t.offset;
  const auto keep = controller_;
  if (seconds <= 0) {
    const StateRun exiting = run.current;
    // Replaced before the exit hook runs, so a Play from that hook overrides the destination
    // rather than being overwritten by it.
    run.current = next;
    RunHooks(layer, exiting, kHookExit);
    if (controller_ != keep || !bound_ || isDestroyed()) return;
    // An exit hook that played another state has the last word; that
    // state enters on the next advance.
    StateRun& now = layers_[static_cast<size_t>(layer)].current;
    if (now.state == destination && !now.entered && now.fresh) {
      now.entered = true;
      RunHooks(layer, now, kHookEnter);
    }
    return;
  }
  // Marked here, as the enter hook runs below in this same advance and UpdateLayer must not run it
  // again. The target's time starts moving with the next advance.
  next.entered = true;
  run.next = next;
  run.inTransition = true;
  run.transitionElapsed = 0;
  run.transitionDuration = seconds;
  RunHooks(layer, run.next, kHookEnter);
}

void Animator::DispatchEvents(size_t first) {
  // Fixed up front, so that entries a nested advance adds behind this range are left to that
  // advance.
  const size_t last = firedEvents_.size();
  const Ref<Animator> self(this);
  for (size_t i = first; i < last && self; ++i) {
    const AnimationEvent& e = *firedEvents_[i];
    bool taken = false;
    for (size_t h = 0; h < eventHandlers_.size(); ++h) {
      if (eventHandlers_[h].first != e.functionName) continue;
      // Copied, because a handler that adds another can make eventHandlers_ reallocate while it
      // runs.
      auto handler = eventHandlers_[h].second;
      handler(e);
      taken = true;
      if (!self) return;
    }
    GameObject* object = gameObject();
    // Receivers may add or remove components, so the size and the element are read anew on each
    // step.
    for (size_t c = 0; c < object->components().size(); ++c) {
      Component* component = object->components()[c].get();
      if (component->isDestroyed()) continue;
      taken = AnimationEventHandlers::Deliver(*component, e) || taken;
      if (!self) return;
    }
    // An event counts as taken if either a handler on this animator or a registered component
    // handler accepted it; both kinds are tried, the animator's own first.
    if (!taken) {
      Log::Warning("Animator : AnimationEvent : '" + e.functionName + "' has no receiver on '" +
                   object->name() + "'");
    }
  }
}

}  // namespace engine
