#pragma once

#include "engine/math/vector3.h"
#include "game_flow/singleton_template.h"

namespace Stepdash {

/// The kill height of the scene (a singleton): its transform's world
/// height. The course moves it to the foot of the staircase, so a racer that
/// leaves the stairs falls, may land lower down, and dies only there.
class KillYPlane : public GameFramework::Template::SingletonTemplate<KillYPlane> {
 public:
  float KillY() const;
  engine::Vector3 Position() const;
  void SetPosition(const engine::Vector3& position);
  /// At or below the kill height.
  bool IsUnderPlane(const engine::Vector3& position) const { return position.y <= KillY(); }
};

}  // namespace Stepdash
