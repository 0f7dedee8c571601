#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace Stepdash {

class Player;

/// Rides along with a player's character: every frame at the body's drawn
/// position plus `offset`, both turned by the path heading under it. A view
/// rig hangs under it.
class FollowPlayer : public engine::Behaviour {
 public:
  engine::Ref<Player> player;
  /// In the frame of the path heading: x right, y up, z ahead.
  engine::Vector3 offset;

  /// Moves this object now (its frame update does this).
  void Follow();

  void OnEnable() override;
  void Update() override;
};

}  // namespace Stepdash
