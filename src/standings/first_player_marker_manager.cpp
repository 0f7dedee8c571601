/*
 * Holds the one anchor that currently has the crown and announces when it changes. Registration
 * only stores the anchor; LateUpdate compares it with the last announced one and raises the event.
 * An anchor enabled before any manager exists waits in a static slot until Awake takes it over.
 */
#include "standings/first_player_marker_manager.h"

#include "engine/core/static_reset.h"
#include "standings/first_place_marker_anchor.h"

namespace Stepdash {
namespace {

engine::Ref<FirstPlaceMarkerAnchor>& Held() {
  static engine::Ref<FirstPlaceMarkerAnchor> held;
  return held;
}
void ResetHeld() { Held() = nullptr; }
const engine::StaticResetRegistration kReset(&ResetHeld);

}  // namespace

void FirstPlayerMarkerManager::HoldUntilAManagerExists(FirstPlaceMarkerAnchor* a_rAnchor) {
  Held() = a_rAnchor;
}

void FirstPlayerMarkerManager::ForgetHeld(FirstPlaceMarkerAnchor* a_rAnchor) {
  // Only the anchor in the slot may clear it, so one that was replaced there cannot remove its
  // successor.
  if (Held().Get() == a_rAnchor) Held() = nullptr;
}

void FirstPlayerMarkerManager::Awake() {
  SingletonTemplate::Awake();
  if (!IsSingletonHolder()) return;
  // A leader marked before the manager came keeps its crown.
  FirstPlaceMarkerAnchor* held = Held().Get();
  if (held && held->isActiveAndEnabled()) anchor = held;
  Held() = nullptr;
}

FirstPlaceMarkerAnchor* FirstPlayerMarkerManager::CurrentAnchor() const { return anchor.Get(); }

void FirstPlayerMarkerManager::RegisterFirstPlaceMarkerAnchor(FirstPlaceMarkerAnchor* a_rAnchor) {
  anchor = a_rAnchor;
}

void FirstPlayerMarkerManager::UnregisterFirstPlaceMarkerAnchor(FirstPlaceMarkerAnchor* a_rAnchor) {
  // If the new leader registers before the old one lets go, this test keeps the new one in place.
  if (anchor.Get() == a_rAnchor) anchor = nullptr;
}

void FirstPlayerMarkerManager::LateUpdate() {
  // A destroyed anchor reads as none, like an unregistered one.
  if (anchor.Get() == lastAnchor.Get()) return;
  // Stored before the event, so each change is announced once. Losing one anchor and gaining
  // another between two checks gives a single event.
  lastAnchor = anchor.Get();
  onAnchorChange.Raise();
}

}  // namespace Stepdash
