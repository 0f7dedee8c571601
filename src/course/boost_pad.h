#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Stepdash {

class BoostPad_Animator;

/// One boost pad on the course. It can be used any number of times.
class BoostPad : public engine::Behaviour {
 public:
  /// The pad's animation hook, or none.
  engine::Ref<BoostPad_Animator> boostPadAnimator;

  engine::Vector3 Position() const;
  void SetPosition(const engine::Vector3& position);
  engine::Quaternion RotationLocal() const;
  void SetRotationLocal(const engine::Quaternion& rotation);
  /// The player's character was boosted by this pad: replay its animation.
  void NotifyUsedForBoost();
};

}  // namespace Stepdash
