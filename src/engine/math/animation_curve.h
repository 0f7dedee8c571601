#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

/// One point of a designer curve: the value at `time`, and the slopes
/// (value per unit of time) arriving at it and leaving it. An infinite
/// slope makes the segment a step: it holds the earlier key's value.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  constexpr Keyframe() = default;
  constexpr Keyframe(float timeValue, float valueValue) : time(timeValue), value(valueValue) {}
  constexpr Keyframe(float timeValue, float valueValue, float inSlope, float outSlope)
      : time(timeValue), value(valueValue), inTangent(inSlope), outTangent(outSlope) {}
};

/// A designer curve: keys sorted by time, a cubic Hermite segment between
/// neighbours, and the first or last key's value outside them. An empty
/// curve evaluates to 0.
class AnimationCurve {
 public:
  /// An empty curve (evaluates to 0 everywhere).
  AnimationCurve() = default;
  /// A curve of the given keys, sorted by time; a key whose time is already
  /// taken is dropped.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  AnimationCurve(std::initializer_list<Keyframe> keys)
      : AnimationCurve(std::vector<Keyframe>(keys)) {}

  /// The straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  /// An S-shaped ease from (t0, v0) to (t1, v1), flat at both ends.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  /// The value `value` from `timeStart` to `timeEnd` (and beyond).
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  /// The straight line from (0, 0) to (1, 1): the default of designer curves
  /// that map a fraction to a fraction.
  static AnimationCurve Linear01() { return Linear(0, 0, 1, 1); }
  static AnimationCurve Default() { return Linear01(); }

  /// The curve's value at `time`. Allocation-free.
  float Evaluate(float time) const;

  /// Inserts a key in time order and answers its index, or -1 when a key
  /// already sits at that time (the curve is left unchanged).
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  /// Replaces the key at `index` (re-sorted by its new time) and answers its
  /// new index; an index out of range, or a time taken by another key,
  /// changes nothing and answers -1.
  int MoveKey(int index, const Keyframe& key);
  /// Removes the key at `index`; an index out of range is ignored.
  void RemoveKey(int index);

  const std::vector<Keyframe>& keys() const { return keys_; }
  /// Replaces all keys (sorted here, duplicates of a time dropped).
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
