/*
 * Follows the links from a figure's collider through its model to the character, tolerating a
 * missing model.
 */
#include "characters/character_move_collider.h"

#include "characters/character.h"
#include "characters/character_model.h"

namespace Stepdash {

Character* Character_MoveCollider::Character() const {
  CharacterModel* model = characterModel.Get();
  return model ? model->character.Get() : nullptr;
}

}  // namespace Stepdash
