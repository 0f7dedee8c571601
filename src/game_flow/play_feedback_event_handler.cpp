/*
 * Connects the animation event "PlayFeedback" to the handlers' lists of sequences: a handler's
 * Awake makes sure the event is registered, and the event's int argument then picks the entry to
 * play.
 */
#include "game_flow/play_feedback_event_handler.h"

#include <string>

#include "engine/animation/animation_event_handlers.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "packages/feedback/feedback_sequence.h"

namespace GameFramework {

void PlayFeedbackEventHandler::Awake() { RegisterPlayFeedbackEvent(); }

void PlayFeedbackEventHandler::PlayFeedback(int feedbackIndex) {
  if (feedbackIndex < 0 || feedbackIndex >= static_cast<int>(feedbackList.size())) {
    engine::Log::Warning("PlayFeedbackEventHandler : PlayFeedback : no feedback " +
                         std::to_string(feedbackIndex) + " on " + gameObject()->name());
    return;
  }
  packages::feedback::FeedbackSequence* sequence =
      feedbackList[static_cast<size_t>(feedbackIndex)].Get();
  // An empty entry or an inactive sequence is passed over without a warning, unlike a bad index.
  if (sequence && sequence->isActiveAndEnabled()) sequence->PlayFeedbacks();
}

void RegisterPlayFeedbackEvent() {
  static bool done = false;
  // The event name is shared by all handlers, so later calls leave the first registration in
  // place.
  if (done) return;
  done = true;
  engine::AnimationEventHandlers::Register<PlayFeedbackEventHandler>(
      "PlayFeedback", [](PlayFeedbackEventHandler& handler, const engine::AnimationEvent& event) {
        handler.PlayFeedback(event.intParameter);
      });
}

}  // namespace GameFramework
