#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Stepdash {

class Character;

/// Multiplies the character's forward speed for a while (a pad boost), with
/// a particle burst, a camera shake and a vibration. Boosts touched within
/// `initialBoostDuration` of each other form a chain, which only chooses the
/// burst and the feedback.
class Character_Boost : public engine::Behaviour {
 public:
  /// Raised on every boost with the character, the scale and the duration.
  static inline engine::StaticEvent<Character*, float, float> onBoost;

  engine::Ref<Character> character;
  /// Burst of a boost that starts a chain.
  engine::Template boostFxPrefab_initial;
  /// Burst of a boost within a chain.
  engine::Template boostFxPrefab_secondary;
  /// Seconds left of the current boost.
  float boostTimeRemaining = 0;
  /// Forward-speed multiplier now; 1 from the first frame.
  float currentSpeedScale = 0;
  /// Length of the chain window each boost opens, in seconds.
  float initialBoostDuration = 1;
  /// Seconds left of the chain window.
  float initialBoostTimeRemaining = 0;
  bool boosting = false;

  bool IsBoosting() const { return boosting; }
  /// Starts or extends a boost: the longer of the two durations and the
  /// larger of the two scales win.
  void Boost(float speedScale, float duration);
  /// Spawns a burst at `position` streaming out along `direction` (a zero
  /// direction keeps the template's own orientation).
  engine::GameObject* CreateBoostFx(const engine::Template& boostPrefab,
                                    const engine::Vector3& position,
                                    const engine::Vector3& direction);
  /// The frame's countdowns over `deltaTime`, then the speed scale goes to
  /// the movement.
  void Tick(float deltaTime);

  void Update() override;
};

}  // namespace Stepdash
