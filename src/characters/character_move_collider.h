#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Stepdash {

class Character;
class CharacterModel;

/// Marks the collider of a figure's root body (on the layer
/// "CharacterMoveCollider"): every trigger of the course recognises a
/// character by finding this component on the collider that entered it.
class Character_MoveCollider : public engine::Behaviour {
 public:
  /// The physics layer of the root body's object.
  static constexpr const char* kLayerName = "CharacterMoveCollider";

  engine::Ref<CharacterModel> characterModel;

  /// The figure's character (`characterModel.character`), or null while the
  /// figure has none.
  Stepdash::Character* Character() const;
};

}  // namespace Stepdash
