// The animator's side of clips: resolving curves to the values they drive,
// blending the playing states into one pose and writing it.

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// Accepts exactly the prefix, a dot and one letter: "localPosition.y" gives axis 1. On failure
// `axis` is left untouched.
bool ParseAxis(const std::string& property, const char* prefix, int& axis) {
  const std::string p(prefix);
  // The length is compared first, which keeps the two character reads within the string.
  if (property.size() != p.size() + 2 || property.compare(0, p.size(), p) != 0 ||
      property[p.size()] != '.')
    return false;
  const char c = property[p.size() + 1];
  if (c < 'x' || c > 'z') return false;
  axis = c - 'x';
  return true;
}

float AxisOf(const Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
void SetAxis(Vector3& v, int axis, float value) {
  (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value;
}

// The time inside the clip for a normalised time: looping clips wrap,
// others hold their ends.
float ClipTime(float normalizedTime, float length, bool loop) {
  // A clip without length is sampled at its start.
  if (length <= 0) return 0;
  // Subtracting the floor also wraps backwards play: -0.25 becomes 0.75. A time of exactly 1 wraps
  // to 0, so a looping clip shows its start there.
  if (loop) return (normalizedTime - std::floor(normalizedTime)) * length;
  return std::clamp(normalizedTime, 0.0f, 1.0f) * length;
}

}  // namespace

// Clips are told apart by address, so states that share a clip share one entry and its curves are
// resolved once. The channel list runs parallel to the clip's curves, with -1 holding the place of
// any that failed.
int Animator::ResolveClip(const AnimationClip& clip) {
  for (size_t i = 0; i < clipTargets_.size(); ++i) {
    if (clipTargets_[i].clip == &clip) return static_cast<int>(i);
  }
  ClipTargets targets;
  targets.clip = &clip;
  for (const AnimationClipCurve& curve : clip.curves())
    targets.channelOfCurve.push_back(ResolveChannel(curve.binding));
  clipTargets_.push_back(std::move(targets));
  return static_cast<int>(clipTargets_.size() - 1);
}

// Turns a curve's path, type and property into an index into `channels_`, adding target and
// channel when they are new. A failure logs a warning and answers -1, which drops this curve but
// leaves the rest of the clip working.
int Animator::ResolveChannel(const EditorCurveBinding& binding) {
  const std::string where = "'" + gameObject()->name() + "' clip curve '" + binding.path + "' " +
                            binding.type + "." + binding.property;
  Transform* target = binding.path.empty() ? transform() : transform()->Find(binding.path);
  if (!target) {
    Log::Warning("Animator : Bind : " + where + ": no object at that path");
    return -1;
  }
  Channel channel;
  if (binding.type == "Transform" || binding.type == "GameObject") {
    int axis = 0;
    if (binding.type == "GameObject" && binding.property == "active") {
      channel.kind = ChannelKind::Active;
    } else if (binding.type == "Transform" && ParseAxis(binding.property, "localPosition", axis)) {
      channel.kind = ChannelKind::Position;
    } else if (binding.type == "Transform" &&
               ParseAxis(binding.property, "localEulerAngles", axis)) {
      channel.kind = ChannelKind::Euler;
    } else if (binding.type == "Transform" && ParseAxis(binding.property, "localScale", axis)) {
      channel.kind = ChannelKind::Scale;
    } else {
      Log::Warning("Animator : Bind : " + where + ": unknown property");
      return -1;
    }
    channel.axis = axis;
    int t = -1;
    // One entry per transform lets WriteChannels set all its axes together and keeps a single
    // record of the angles last written.
    for (size_t i = 0; i < transformTargets_.size(); ++i) {
      if (transformTargets_[i].transform.Get() == target) t = static_cast<int>(i);
    }
    if (t < 0) {
      transformTargets_.push_back(TransformTarget{Ref<Transform>(target), {}, {}, false});
      t = static_cast<int>(transformTargets_.size() - 1);
    }
    channel.target = t;
  } else {
    const AnimationBindings::Binding* b = AnimationBindings::Find(binding.type, binding.property);
    if (!b) {
      Log::Warning("Animator : Bind : " + where + ": no binding registered for it");
      return -1;
    }
    Component* component = b->find(*target->gameObject());
    if (!component) {
      Log::Warning("Animator : Bind : " + where + ": the object has no such component");
      return -1;
    }
    channel.kind = ChannelKind::Float;
    int t = -1;
    for (size_t i = 0; i < floatTargets_.size(); ++i) {
      if (floatTargets_[i].component.Get() == component && floatTargets_[i].binding == b)
        t = static_cast<int>(i);
    }
    if (t < 0) {
      floatTargets_.push_back(FloatTarget{Ref<Component>(component), b});
      t = static_cast<int>(floatTargets_.size() - 1);
    }
    channel.target = t;
  }
  // Two clips animating the same value share one channel, so they blend.
  for (size_t i = 0; i < channels_.size(); ++i) {
    // `target` indexes floatTargets_ for float channels and transformTargets_ for the others, so
    // equal targets mean the same thing only when the kinds match too. Float and active channels
    // leave the axis at 0.
    if (channels_[i].kind == channel.kind && channels_[i].target == channel.target &&
        channels_[i].axis == channel.axis) {
      return static_cast<int>(i);
    }
  }
  channels_.push_back(channel);
  return static_cast<int>(channels_.size() - 1);
}

// Loads each channel with the value now in the scene, the base the layers blend over. A destroyed
// target leaves 0, which is harmless as WriteChannels skips such targets as well.
void Animator::ReadChannels() {
  for (Channel& c : channels_) {
    c.touched = false;
    c.value = 0;
    if (c.kind == ChannelKind::Float) {
      const FloatTarget& f = floatTargets_[static_cast<size_t>(c.target)];
      if (Component* comp = f.component.Get()) c.value = f.binding->get(*comp);
      continue;
    }
    TransformTarget& t = transformTargets_[static_cast<size_t>(c.target)];
    Transform* tr = t.transform.Get();
    if (!tr) continue;
    switch (c.kind) {
      case ChannelKind::Position:
        c.value = AxisOf(tr->localPosition(), c.axis);
        break;
      case ChannelKind::Scale:
        c.value = AxisOf(tr->localScale(), c.axis);
        break;
      case ChannelKind::Euler: {
        // Exact equality shows whether the rotation is still the one written here. If something
        // else has turned the object since, the remembered angles are out of date and are read
        // afresh.
        const Vector3 euler = t.hasLast && tr->localRotation() == t.lastRotation
                                  ? t.lastEuler
                                  : tr->localEulerAngles();
        c.value = AxisOf(euler, c.axis);
        break;
      }
      case ChannelKind::Active:
        c.value = tr->gameObject()->activeSelf() ? 1.0f : 0.0f;
        break;
      case ChannelKind::Float:
        break;
    }
  }
}

// Adds one state's curve values, times `weight`, to the sums of the current layer. EvaluatePose
// divides by the summed weights afterwards.
void Animator::Accumulate(int layer, const StateRun& run, float weight) {
  if (weight <= 0 || run.state < 0) return;
  const int targets =
      clipTargetOfState_[static_cast<size_t>(layer)][static_cast<size_t>(run.state)];
  if (targets < 0) return;
  const ClipTargets& ct = clipTargets_[static_cast<size_t>(targets)];
  const AnimationClip& clip = *ct.clip;
  const float time = ClipTime(run.normalizedTime, clip.length(), clip.loop);
  const auto& curves = clip.curves();
  // Bounded by both lists, so curves added to the clip after it was resolved are ignored instead
  // of reading past the table.
  for (size_t i = 0; i < curves.size() && i < ct.channelOfCurve.size(); ++i) {
    const int ch = ct.channelOfCurve[i];
    if (ch < 0) continue;
    Channel& c = channels_[static_cast<size_t>(ch)];
    c.layerSum += weight * curves[i].curve.Evaluate(time);
    c.layerWeight += weight;
  }
}

// Reads the scene, blends each layer over the result of those below it, then writes once at the
// end, so no half-blended value reaches an object.
void Animator::EvaluatePose() {
  if (channels_.empty()) return;
  ReadChannels();
  for (int l = 0; l < layerCount(); ++l) {
    const LayerRun& run = layers_[static_cast<size_t>(l)];
    // Layer 0 ignores its weight.
    const float layerWeight = l == 0 ? 1.0f : run.weight;
    if (layerWeight <= 0) continue;
    // Layers share the channels, so the sums of the layer below must be cleared first.
    for (Channel& c : channels_) c.layerSum = c.layerWeight = 0;
    const float w = run.inTransition && run.transitionDuration > 0
                        ? std::clamp(run.transitionElapsed / run.transitionDuration, 0.0f, 1.0f)
                        : 0.0f;
    // After 0.1 s of a 0.4 s blend `w` is 0.25, so the current state counts 0.75 and the next
    // 0.25.
    Accumulate(l, run.current, run.inTransition ? 1 - w : 1);
    if (run.inTransition) Accumulate(l, run.next, w);
    for (Channel& c : channels_) {
      if (c.layerWeight <= 0) continue;
      // A value only one side of a blend animates fades from its resting value.
      const float mean = c.layerSum / c.layerWeight;
      // With values 10 and 20 weighted 0.75 and 0.25 the mean is 12.5 at full coverage. If only
      // the next state animates the value, the mean is 20 and coverage 0.25, so a value of 0 moves
      // to 5.
      const float coverage = std::min(1.0f, c.layerWeight) * layerWeight;
      c.value += (mean - c.value) * coverage;
      c.touched = true;
    }
  }
  WriteChannels();
}

// Writes the touched channels, and only where the value differs from the scene, so a pose at rest
// causes no setter calls.
void Animator::WriteChannels() {
  // Gather per transform so each is set once.
  for (size_t t = 0; t < transformTargets_.size(); ++t) {
    TransformTarget& target = transformTargets_[t];
    Transform* tr = target.transform.Get();
    if (!tr) continue;
    Vector3 position = tr->localPosition();
    Vector3 scale = tr->localScale();
    Vector3 euler;
    bool eulerRead = false;
    bool movePosition = false;
    bool moveScale = false;
    bool moveRotation = false;
    for (const Channel& c : channels_) {
      if (!c.touched || c.target != static_cast<int>(t) || c.kind == ChannelKind::Float) continue;
      if (c.kind == ChannelKind::Position && AxisOf(position, c.axis) != c.value) {
        SetAxis(position, c.axis, c.value);
        movePosition = true;
      } else if (c.kind == ChannelKind::Scale && AxisOf(scale, c.axis) != c.value) {
        SetAxis(scale, c.axis, c.value);
        moveScale = true;
      } else if (c.kind == ChannelKind::Euler) {
        if (!eulerRead) {
          // Supplies the axes no clip drives: when only z is animated, x and y keep these angles.
          euler = target.hasLast && tr->localRotation() == target.lastRotation
                      ? target.lastEuler
                      : tr->localEulerAngles();
          eulerRead = true;
        }
        if (AxisOf(euler, c.axis) != c.value) {
          SetAxis(euler, c.axis, c.value);
          moveRotation = true;
        }
      }
    }
    if (movePosition) tr->SetLocalPosition(position);
    if (moveScale) tr->SetLocalScale(scale);
    if (moveRotation) {
      // Remembers the same quaternion that goes to the setter, so the equality test in the next
      // evaluation can recognise it.
      target.lastRotation = Quaternion::Euler(euler);
      target.lastEuler = euler;
      target.hasLast = true;
      tr->SetLocalRotation(target.lastRotation);
    }
  }
  for (const Channel& c : channels_) {
    if (!c.touched || c.kind != ChannelKind::Float) continue;
    const FloatTarget& f = floatTargets_[static_cast<size_t>(c.target)];
    Component* comp = f.component.Get();
    if (comp && f.binding->get(*comp) != c.value) f.binding->set(*comp, c.value);
  }
  // Active flags last: switching objects runs their callbacks, which may
  // reach back into this animator.
  for (size_t i = 0; i < channels_.size(); ++i) {
    // A copy, because SetActive below can run code that changes `channels_`; the loop also checks
    // the size again on each pass.
    const Channel c = channels_[i];
    if (!c.touched || c.kind != ChannelKind::Active) continue;
    Transform* tr = transformTargets_[static_cast<size_t>(c.target)].transform.Get();
    // A blended flag switches past the halfway point; exactly 0.5 counts as off.
    const bool active = c.value > 0.5f;
    if (tr && tr->gameObject()->activeSelf() != active) tr->gameObject()->SetActive(active);
    // If a callback left the animator unbound, the remaining channels and their target indexes no
    // longer apply.
    if (!bound_) return;
  }
}

}  // namespace engine
