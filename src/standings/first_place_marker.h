#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game_flow/execution_order.h"

namespace Stepdash {

class FirstPlaceMarkerAnchor;
class FirstPlaceMarker_MoveToAnchor;

/// The leader's crown, one for the race: the object that glides from
/// leader to leader.
class FirstPlaceMarker : public engine::Behaviour {
 public:
  engine::Ref<FirstPlaceMarker_MoveToAnchor> moveToAnchor;
};

/// Carries the crown to the manager's current anchor. The first leader gets
/// it at once; at a change of leader it keeps its place on the change frame
/// and glides over to the new one, for the distance over the manager's
/// velocity but never longer than its longest glide, following the moving
/// leader all the while.
class FirstPlaceMarker_MoveToAnchor : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kFirstPlaceMarker;

  /// A glide began, with the anchor it leaves.
  engine::Event<FirstPlaceMarkerAnchor*> onAnchorChange;
  engine::Vector3 offsetFromAnchor;
  engine::Vector3 offsetFromAnchorStart;
  float transitionPercent = 0;
  engine::Ref<FirstPlaceMarkerAnchor> anchor;
  bool newAnchorTransitionInProgress = false;
  /// World units from the anchor at which the glide has arrived.
  float reachAnchorTreshold = 0.01f;

  FirstPlaceMarkerAnchor* Anchor() const;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void OnManagerAnchorChange();
  void PlaceAtAnchor();

  engine::Subscription managerChange_;
};

}  // namespace Stepdash
