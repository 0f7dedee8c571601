/*
 * Follows each glide of the crown with a small state machine driven by distances. The glide event
 * stores both anchors and picks the first state; Update then waits for the crown to leave the old
 * anchor and afterwards for it to near the new one. A new glide event overwrites all of this, even
 * in the middle of a transition.
 */
#include "standings/first_place_marker_animator.h"

#include <limits>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "packages/feedback/feedback_sequence.h"
#include "standings/first_place_marker.h"
#include "standings/first_place_marker_anchor.h"
#include "standings/first_player_marker_manager.h"

namespace Stepdash {

void FirstPlaceMarker_Animator::Start() {
  FirstPlaceMarker* marker = firstPlaceMarker.Get();
  FirstPlaceMarker_MoveToAnchor* move = marker ? marker->moveToAnchor.Get() : nullptr;
  if (!move) {
    engine::Log::Warning(
        "FirstPlaceMarker_Animator : Start : no crown that glides; nothing to animate");
    return;
  }
  glide_ = engine::Subscription(move->onAnchorChange,
                                [this](FirstPlaceMarkerAnchor* previous) { OnGlide(previous); });
}

void FirstPlaceMarker_Animator::OnDestroy() { glide_.Reset(); }

float FirstPlaceMarker_Animator::DistanceTo(const FirstPlaceMarkerAnchor* target) const {
  const FirstPlaceMarker* marker = firstPlaceMarker.Get();
  // Infinity makes a missing anchor count as far away: a lost old anchor passes as left, and a
  // lost destination is never taken for reached.
  if (!target || !marker) return std::numeric_limits<float>::infinity();
  return engine::Vector3::Distance(marker->transform()->position(), target->Position());
}

void FirstPlaceMarker_Animator::OnGlide(FirstPlaceMarkerAnchor* previous) {
  const FirstPlayerMarkerManager* manager = FirstPlayerMarkerManager::Instance();
  anchor_from = previous;
  anchor_to = manager ? manager->CurrentAnchor() : nullptr;
  // With the default threshold of 0.5, a new anchor 0.3 units away ends the transition here, so
  // neither animation plays; one 2 units away starts the wait.
  transitionState = DistanceTo(anchor_to.Get()) < leaveAnchorTreshold
                        ? TransitionState::ReachedDestination
                        : TransitionState::WaitForLeaving;
}

void FirstPlaceMarker_Animator::Update() {
  switch (transitionState) {
    case TransitionState::WaitForLeaving:
      // A leader that went (destroyed) is left at once.
      if (!anchor_from.Get() || DistanceTo(anchor_from.Get()) >= leaveAnchorTreshold) {
        if (engine::Animator* a = animator.Get()) a->Play(animationName_leaveAnchor, 0, 0);
        // One call handles one state, so arrival is tested on the next update at the earliest.
        transitionState = TransitionState::InProgress;
      }
      break;
    case TransitionState::InProgress:
      if (DistanceTo(anchor_to.Get()) <= reachAnchorTreshold) {
        const FirstPlaceMarkerAnchor* to = anchor_to.Get();
        if (to && to->IsMainPlayer()) {
          if (packages::feedback::FeedbackSequence* win = winCrownfeedback.Get())
            win->PlayFeedbacks();
        }
        if (engine::Animator* a = animator.Get()) a->SetTrigger(animationTriggerName_reachAnchor);
        // Leaving InProgress makes the trigger and the feedback fire once per glide, though the
        // crown stays within the threshold afterwards.
        transitionState = TransitionState::ReachedDestination;
      }
      break;
    case TransitionState::ReachedDestination:
      break;
  }
}

}  // namespace Stepdash
