#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Stepdash {

/// The finish set piece at the foot of the staircase: the basin, its
/// trigger and the confetti are its children. The level-end placer stands it
/// at the last step's bottom front edge, turned like that step.
class LevelEnd : public engine::Behaviour {
 public:
  /// World position.
  engine::Vector3 Position() const;
  void SetPosition(const engine::Vector3& position);
  /// World rotation.
  engine::Quaternion Rotation() const;
  void SetRotation(const engine::Quaternion& rotation);
};

}  // namespace Stepdash
