/*
 * Passes what the current skin supplies, a template or a colour, to the component that displays
 * it. Each handler finds its target through Own and does nothing when there is none.
 */
#include "characters/character_skin_applicators.h"

#include "characters/character_colors.h"
#include "characters/character_model_icon_instantiator.h"
#include "characters/character_model_instantiator.h"
#include "engine/core/log.h"

namespace Stepdash {
namespace {

// Keeps an assigned reference, otherwise looks on the applicator's own object and stores the
// result in the field. A failed lookup leaves it empty, so the next change tries again.
template <class T>
T* Own(engine::Ref<T>& field, const engine::Component& self) {
  if (!field) field = self.GetComponent<T>();
  return field.Get();
}

}  // namespace

void SkinItemApplicator_CharacterModel::OnSkinChange() {
  const auto* item = GetSkinItem<SkinItem_CharacterModels>(skinItemName);
  // A missing item or an empty template returns before the instantiator is touched, so its current
  // prefab stays.
  if (!item || !item->GetModel()) {
    WarnMissingItem("SkinItemApplicator_CharacterModel");
    return;
  }
  if (CharacterModelInstantiator* instantiator = Own(modelInstantiator, *this)) {
    instantiator->SetCharacterModelPrefab(item->GetModel());
  }
}

void SkinItemApplicator_CharacterModelIcon::OnSkinChange() {
  const auto* item = GetSkinItem<SkinItem_CharacterModels>(skinItemName);
  if (!item || !item->GetModelIcon()) {
    WarnMissingItem("SkinItemApplicator_CharacterModelIcon");
    return;
  }
  if (CharacterModelIconInstantiator* instantiator = Own(modelIconInstantiator, *this))
    instantiator->SetCharacterModelIconPrefab(item->GetModelIcon());
}

void SkinItemApplicator_CharacterTrailColor::OnColorChange(const engine::Color& color) {
  if (CharacterColors* colors = Own(characterColors, *this)) colors->SetTrailColor(color);
}

void SkinItemApplicator_CharacterHUDColor::OnColorChange(const engine::Color& color) {
  if (CharacterColors* colors = Own(characterColors, *this)) colors->SetHUDColor(color);
}

}  // namespace Stepdash
