/*
 * Holds a clip's curves and events and works out how long it lasts. Curves are unique per path,
 * type and property, events stay ordered by time, and the length is computed afresh on request
 * unless an override of zero or more is set.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace engine {

void AnimationClip::SetCurve(const std::string& path, const std::string& type,
                             const std::string& property, AnimationCurve curve) {
  for (AnimationClipCurve& existing : curves_) {
    const EditorCurveBinding& b = existing.binding;
    if (b.path == path && b.type == type && b.property == property) {
      existing.curve = std::move(curve);
      return;
    }
  }
  curves_.push_back(AnimationClipCurve{EditorCurveBinding{path, type, property}, std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
  // Stable on equal times, so two events at one time fire in the order added.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

float AnimationClip::length() const {
  if (lengthOverride_ >= 0) return lengthOverride_;
  float last = 0;
  for (const AnimationClipCurve& c : curves_) {
    // The last key stands for the whole curve; a curve without keys is skipped, as there is no
    // index to read.
    if (c.curve.length() > 0) last = std::max(last, c.curve[c.curve.length() - 1].time);
  }
  for (const AnimationEvent& e : events_) last = std::max(last, e.time);
  return last;
}

}  // namespace engine
