#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace Stepdash {

class Stairs;

/// Stands the level end at the foot of the last step, facing down the path,
/// on its first frame.
class SetLevelEndAtStairsEnd : public engine::Behaviour {
 public:
  engine::Ref<Stairs> stairs;
  /// The level end's object.
  engine::Ref<engine::Transform> levelEnd;

  /// Level end to the bottom front centre of the last step, with its
  /// rotation; nothing when either reference is missing.
  void UpdateLevelEndPosition();

  void Start() override;
};

}  // namespace Stepdash
