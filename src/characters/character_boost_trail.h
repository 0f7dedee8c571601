#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class TrailRenderer;
}

namespace Stepdash {

class Character;

/// The one boost trail of the scene: it follows the chosen character's trail
/// part and shows only while that character is boosting.
class Character_Boost_Trail : public engine::Behaviour {
 public:
  /// Whose boost is shown; none until set.
  engine::Ref<Stepdash::Character> character;
  engine::Ref<engine::TrailRenderer> trailEffect;

  Stepdash::Character* Character() const { return character.Get(); }
  /// Re-targets the trail onto the character's figure.
  void SetCharacter(Stepdash::Character* value);
  /// Shows the trail exactly while the character boosts.
  void UpdateTrail();

  void Start() override;
  void LateUpdate() override { UpdateTrail(); }

 private:
  void Retarget();
};

}  // namespace Stepdash
