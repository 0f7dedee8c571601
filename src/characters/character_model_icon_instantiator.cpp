#include "characters/character_model_icon_instantiator.h"

#include "engine/core/game_object.h"

namespace Stepdash {

void CharacterModelIconInstantiator::SetCharacterModelIconPrefab(const engine::Template& prefab) {
  // Templates are told apart by name, as the figures are.
  if (icon_ && prefab.name == characterModelIconPrefab.name) return;
  characterModelIconPrefab = prefab;
  if (engine::GameObject* old = icon_.Get()) engine::Destroy(old);
  icon_.Reset();
  if (prefab) icon_ = engine::Instantiate(prefab, transform());
}

}  // namespace Stepdash
