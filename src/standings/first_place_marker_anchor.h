#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace Stepdash {

class Player;
class PlacementLabel;

/// The point above a racer's head where the leader's crown sits. It is
/// switched on only while its racer leads; on, it makes itself the
/// `FirstPlayerMarkerManager`'s current anchor, off, it lets go.
class FirstPlaceMarkerAnchor : public engine::Behaviour {
 public:
  engine::Ref<Player> player;
  /// The racer's rank label, over whose block the crown is drawn.
  engine::Ref<PlacementLabel> label;
  /// Above the drawn body (the hips), in world units: over the head.
  engine::Vector3 offset{0, 0.9f, 0};

  /// Where the crown goes: `offset` above the racer's drawn body, or the
  /// anchor's own position for a racer without a body.
  engine::Vector3 Position() const;
  bool IsMainPlayer() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Stepdash
