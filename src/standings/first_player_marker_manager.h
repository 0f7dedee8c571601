#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "game_flow/execution_order.h"
#include "game_flow/singleton_template.h"

namespace Stepdash {

class FirstPlaceMarkerAnchor;

/// Knows which racer wears the leader's crown: the anchor over the racer in
/// first place registers itself as current, and after every frame's
/// updates a change of anchor is announced once.
class FirstPlayerMarkerManager
    : public GameFramework::Template::SingletonTemplate<FirstPlayerMarkerManager> {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kFirstPlayerMarkerManager;

  /// The current anchor changed (to another racer or to none).
  static inline engine::StaticEvent<> onAnchorChange;
  /// World units per second that size a glide from one leader to the next.
  float moveFromPlayerToPlayerVelocity = 10;
  /// Seconds: the longest glide.
  float moveFromPlayerToPlayerMaxDuration = 0.5f;
  /// Easing of the glide over its duration (0..1 to 0..1).
  engine::AnimationCurve moveFromPlayerToPlayerAnimationCurve = engine::AnimationCurve::Linear01();
  engine::Ref<FirstPlaceMarkerAnchor> anchor;
  engine::Ref<FirstPlaceMarkerAnchor> lastAnchor;

  FirstPlaceMarkerAnchor* CurrentAnchor() const;
  /// Makes `a_rAnchor` the current anchor (the last one enabled wins).
  void RegisterFirstPlaceMarkerAnchor(FirstPlaceMarkerAnchor* a_rAnchor);
  /// Clears the current anchor when it is this one.
  void UnregisterFirstPlaceMarkerAnchor(FirstPlaceMarkerAnchor* a_rAnchor);

  /// An anchor enabled while no manager exists waits here; the manager
  /// takes it when it is created.
  static void HoldUntilAManagerExists(FirstPlaceMarkerAnchor* a_rAnchor);
  static void ForgetHeld(FirstPlaceMarkerAnchor* a_rAnchor);

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace Stepdash
