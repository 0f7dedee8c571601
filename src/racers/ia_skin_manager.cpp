/*
 * Sorts the character skins once at startup into ordinary and special lists, then hands out random
 * picks from them. The sort has to come first, because a pick reads only the finished lists and
 * falls back to the whole catalogue when the chosen one is empty.
 */
#include "racers/ia_skin_manager.h"

#include <algorithm>

#include "characters/character_skin_applicators.h"
#include "engine/core/random.h"
#include "engine/core/singleton.h"
#include "game_flow/level_manager.h"
#include "skins/skin.h"
#include "skins/skin_layer.h"

namespace Stepdash {

IASkinManager* IASkinManager::Instance() { return engine::Singleton<IASkinManager>::instance(); }

void IASkinManager::Awake() {
  if (!engine::Singleton<IASkinManager>::Claim(this)) return;
  SortSkins();
}

void IASkinManager::OnDestroy() { engine::Singleton<IASkinManager>::Release(this); }

// Clears both lists first, so calling it again after the catalogue or the base figures change
// gives no duplicates.
void IASkinManager::SortSkins() {
  baseCharacterSkinList.clear();
  specialCharacterSkinList.clear();
  const VorAvod::SkinList* list = characterSkinList.Get();
  if (!list) return;
  for (const auto& entry : list->skins) {
    VorAvod::Skin* skin = entry.Get();
    if (!skin) continue;
    const auto* models = skin->GetSkinItem<SkinItem_CharacterModels>("Model");
    // A skin without a model counts as ordinary. With no base figures set, each skin that has a
    // model is special.
    const bool special = models && models->GetModel() &&
                         std::none_of(baseCharacterModels.begin(), baseCharacterModels.end(),
                                      [models](const engine::Template& base) {
                                        return base.name == models->GetModel().name;
                                      });
    (special ? specialCharacterSkinList : baseCharacterSkinList).emplace_back(skin);
  }
}

VorAvod::Skin* IASkinManager::GetRandomIASkin() const {
  const float chance = specialCharacterProbabilityCurve_ByLevel.Evaluate(
      static_cast<float>(GameFramework::SimpleGame::LevelManager::Level()));
  // No draw when there is no chance at all, so a game without special
  // characters draws once per opponent.
  const bool special = chance != 0 && chance >= engine::Random::value();
  // With a chance of 0.25, a draw of 0.1 picks the special list and a draw of 0.6 the ordinary
  // one.
  const auto* chosen = special ? &specialCharacterSkinList : &baseCharacterSkinList;
  std::vector<engine::Ref<VorAvod::Skin>> all;
  if (chosen->empty()) {
    if (const VorAvod::SkinList* list = characterSkinList.Get()) all = list->skins;
    chosen = &all;
  }
  if (chosen->empty()) return nullptr;
  return (*chosen)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(chosen->size())))]
      .Get();
}

}  // namespace Stepdash
