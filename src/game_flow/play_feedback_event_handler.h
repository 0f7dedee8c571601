#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace packages::feedback {
class FeedbackSequence;
}

namespace GameFramework {

/// Lets an animation play feedback sequences: its event "PlayFeedback"
/// with an int argument plays that entry of `feedbackList`, when the entry
/// is there and active. An index outside the list is the animation's
/// mistake: it plays nothing and says so, rather than reading past the list.
class PlayFeedbackEventHandler : public engine::Behaviour {
 public:
  std::vector<engine::Ref<packages::feedback::FeedbackSequence>> feedbackList;

  void PlayFeedback(int feedbackIndex);

  void Awake() override;
};

/// Registers the "PlayFeedback" animation event. Safe to call again.
void RegisterPlayFeedbackEvent();

}  // namespace GameFramework
