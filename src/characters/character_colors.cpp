/*
 * Stores the interface colour before raising the event, so listeners read the new one.
 */
#include "characters/character_colors.h"

namespace Stepdash {

void CharacterColors::SetHUDColor(engine::Color color) {
  hudColor = color;
  onHUDColorChanged.Raise();
}

}  // namespace Stepdash
