#include "packages/feedback/feedback_sequence.h"

namespace packages::feedback {

void FeedbackSequence::PlayFeedbacks() {
  for (const auto& step : steps) {
    if (step && step->active) step->Play();
  }
}

}  // namespace packages::feedback
