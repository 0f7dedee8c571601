#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Stepdash {

class Character;
class CharacterModel;

/// The push volume of a figure, attached to its root body so it rides with
/// the character.
class PushCharacter : public engine::Behaviour {
 public:
  /// The figure it belongs to; set when the figure is set up.
  engine::Ref<CharacterModel> characterModel;

  /// `characterModel.character`, or null.
  Stepdash::Character* Character() const;

  /// Attaches the figure's push volume (its `pushCharacterPrefab`) under the
  /// root body unless it has one; answers the volume, or null when the
  /// figure has no template or no root body.
  static PushCharacter* AttachTo(CharacterModel& model);
};

}  // namespace Stepdash
