#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"

namespace packages::feedback {

/// One step of a feedback sequence (a sound, a shake, a pulse). A step that
/// is not `active` is skipped.
class FeedbackStep {
 public:
  virtual ~FeedbackStep() = default;
  bool active = true;
  /// What the step does when the sequence reaches it.
  virtual void Play() = 0;
};

/// A designer's list of feedback steps, played in order by one call.
class FeedbackSequence : public engine::Behaviour {
 public:
  std::vector<std::unique_ptr<FeedbackStep>> steps;

  /// Adds a step of type `T` at the end and answers it.
  template <class T, class... Args>
  T* AddStep(Args&&... args) {
    steps.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return static_cast<T*>(steps.back().get());
  }
  /// Plays every active step, in order.
  void PlayFeedbacks();
};

}  // namespace packages::feedback
