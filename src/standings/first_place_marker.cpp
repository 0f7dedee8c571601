/*
 * Keeps the crown at its anchor's position plus an offset, and glides by shrinking that offset to
 * zero. The manager's event picks the anchor and sets the starting offset; LateUpdate then reduces
 * it and places the crown again. Because the anchor's position is read anew each time, a moving
 * leader is followed during the glide as well.
 */
#include "standings/first_place_marker.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "standings/first_place_marker_anchor.h"
#include "standings/first_player_marker_manager.h"

namespace Stepdash {

FirstPlaceMarkerAnchor* FirstPlaceMarker_MoveToAnchor::Anchor() const { return anchor.Get(); }

void FirstPlaceMarker_MoveToAnchor::Awake() {
  managerChange_ = engine::Subscription(FirstPlayerMarkerManager::onAnchorChange,
                                        [this] { OnManagerAnchorChange(); });
}

void FirstPlaceMarker_MoveToAnchor::OnDestroy() { managerChange_.Reset(); }

void FirstPlaceMarker_MoveToAnchor::PlaceAtAnchor() {
  if (const FirstPlaceMarkerAnchor* target = anchor.Get())
    transform()->SetPosition(target->Position() + offsetFromAnchor);
}

void FirstPlaceMarker_MoveToAnchor::OnManagerAnchorChange() {
  const FirstPlayerMarkerManager* manager = FirstPlayerMarkerManager::Instance();
  FirstPlaceMarkerAnchor* previous = anchor.Get();
  FirstPlaceMarkerAnchor* next = manager ? manager->CurrentAnchor() : nullptr;
  anchor = next;
  // Nobody leads: the crown stays where it is (hidden by its activator).
  if (!next) return;
  // A previous anchor that was destroyed reads as null, so the crown then jumps to the new leader
  // instead of gliding.
  const bool glide = previous != nullptr;
  if (glide) {
    // The offset cancels the change of anchor: a crown at x = 5 with the new anchor at x = 2 gets
    // 3, and 2 + 3 puts it back at 5.
    offsetFromAnchor = offsetFromAnchorStart = transform()->position() - next->Position();
    transitionPercent = 0;
    newAnchorTransitionInProgress = true;
  } else {
    offsetFromAnchor = engine::Vector3::zero();
    newAnchorTransitionInProgress = false;
  }
  PlaceAtAnchor();
  if (glide) onAnchorChange.Raise(previous);
}

void FirstPlaceMarker_MoveToAnchor::LateUpdate() {
  if (!anchor.Get()) return;
  if (newAnchorTransitionInProgress) {
    const FirstPlayerMarkerManager* manager = FirstPlayerMarkerManager::Instance();
    const float velocity = manager ? manager->moveFromPlayerToPlayerVelocity : 10.0f;
    const float longest = manager ? manager->moveFromPlayerToPlayerMaxDuration : 0.5f;
    // With the fallback values an offset of 3 units gives 3 / 10 = 0.3 seconds, while 8 units
    // would give 0.8 and are held to 0.5.
    const float duration =
        velocity > 0 ? std::min(longest, offsetFromAnchor.magnitude() / velocity) : longest;
    // A duration of zero completes the transition at once and avoids a division by zero.
    transitionPercent += duration > 0 ? engine::Time::deltaTime() / duration : 1.0f;
    const float eased =
        manager ? manager->moveFromPlayerToPlayerAnimationCurve.Evaluate(transitionPercent)
                : transitionPercent;
    offsetFromAnchor = engine::Vector3::Lerp(offsetFromAnchorStart, engine::Vector3::zero(),
                                             std::clamp(eased, 0.0f, 1.0f));
    // Arrival is judged by the remaining distance, not by transitionPercent.
    if (offsetFromAnchor.magnitude() <= reachAnchorTreshold) {
      offsetFromAnchor = engine::Vector3::zero();
      newAnchorTransitionInProgress = false;
    }
  }
  PlaceAtAnchor();
}

}  // namespace Stepdash
