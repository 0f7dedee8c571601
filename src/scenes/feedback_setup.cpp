/*
 * Gives the badge a delayed scale punch and an animator whose single state carries one event to
 * set it off. Control runs from the clip's event, by function name, to the handler on the same
 * object, whose list holds the sequence.
 */
#include "scenes/feedback_setup.h"

#include <memory>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "game_flow/play_feedback_event_handler.h"
#include "packages/feedback/feedback_sequence.h"
#include "scenes/screens_setup.h"

namespace scenes {

void AddBadgePop(engine::GameObject& badge) {
  auto* sequence = badge.AddComponent<packages::feedback::FeedbackSequence>();
  auto* punch = sequence->AddStep<packages::feedback::ScalePunchStep>();
  punch->target = badge.transform();
  punch->delay = ScreensLook::showSeconds;
  punch->amount = 0.22f;
  punch->duration = 0.35f;
  badge.AddComponent<GameFramework::PlayFeedbackEventHandler>()->feedbackList.emplace_back(
      sequence);

  // One event as the badge comes on; the clip holds nothing else.
  auto clip = std::make_shared<engine::AnimationClip>("BadgePop");
  engine::AnimationEvent pop;
  pop.functionName = "PlayFeedback";
  pop.intParameter = 0;
  clip->AddEvent(pop);
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "BadgePop";
  controller->AddState("Pop", clip);
  // No transition leads into "Pop", so being the default state is what starts the clip; the layer
  // must exist by now.
  controller->layers[0].defaultState = "Pop";
  badge.AddComponent<engine::Animator>(controller);
}

}  // namespace scenes
