#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/animation_curve.h"

namespace engine {

/// A call made by a clip at one of its times. The receiver gets the whole
/// event and reads the argument it expects.
struct AnimationEvent {
  /// Clip time in seconds.
  float time = 0;
  /// The handler's name, looked up on the animator's object.
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
  /// Any engine object (a sound asset, a component); empty when unset.
  Ref<Object> objectReferenceParameter;
};

/// What one curve drives: `path` is the object relative to the animator's
/// object ("" is that object itself, "Panel/Icon" a descendant), `type` and
/// `property` name the value. Built in are "Transform" with
/// "localPosition.x/y/z", "localEulerAngles.x/y/z" and "localScale.x/y/z",
/// and "GameObject" with "active" (above 0.5 means active). Every other type
/// is looked up in AnimationBindings.
struct EditorCurveBinding {
  std::string path;
  std::string type;
  std::string property;
};

/// One animated value of a clip.
struct AnimationClipCurve {
  EditorCurveBinding binding;
  AnimationCurve curve;
};

/// A piece of animation: designer curves bound to properties of an object
/// tree, and events at clip times.
class AnimationClip {
 public:
  std::string name;
  /// Looping clips wrap around at their length; others hold the last pose.
  bool loop = false;

  AnimationClip() = default;
  explicit AnimationClip(std::string clipName, bool looping = false)
      : name(std::move(clipName)), loop(looping) {}

  /// Sets the curve of a property, replacing one already bound to it.
  void SetCurve(const std::string& path, const std::string& type, const std::string& property,
                AnimationCurve curve);
  /// Adds an event; events are kept sorted by time.
  void AddEvent(AnimationEvent event);

  const std::vector<AnimationClipCurve>& curves() const { return curves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

  /// The clip's length in seconds: the one set, or else the time of the last
  /// key or event of any curve.
  float length() const;
  /// Overrides the length; a negative value returns to the computed one.
  void SetLength(float seconds) { lengthOverride_ = seconds; }

 private:
  std::vector<AnimationClipCurve> curves_;
  std::vector<AnimationEvent> events_;
  float lengthOverride_ = -1;
};

}  // namespace engine
