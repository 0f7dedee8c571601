/*
 * Compares a preset's layers with the `SkinManager`'s, copies them over, and answers item lookups
 * as if the preset were already worn. An empty entry in a lookup stands for the manager's skin in
 * that layer, and the manager's parent is asked when no layer has the item.
 */
#include "skins/skin_selector.h"

#include <algorithm>

#include "engine/core/log.h"
#include "skins/skin_manager.h"

namespace VorAvod {

bool SkinSelector::SkinSelected() const {
  const SkinManager* manager = SkinManager::Instance();
  if (!manager) return false;
  // Only layers both sides have are compared: a preset of four against a manager of two checks
  // layers 0 and 1.
  const int count = std::min(SkinLayerCount(), manager->SkinLayerCount());
  for (int layer = 0; layer < count; ++layer) {
    Skin* preset = GetSkin(layer);
    if (preset && preset != manager->GetSkin(layer)) return false;
  }
  return true;
}

void SkinSelector::SelectSkin() {
  SkinManager* manager = SkinManager::Instance();
  if (!manager) {
    engine::Log::Warning("SkinSelector : SelectSkin : no SkinManager in the scene");
    return;
  }
  CopySkinsTo(manager);
}

bool SkinSelector::TryGetSkinItem(engine::KindId a_oKind, const std::string& a_sName, Skin* a_pSkin,
                                  int a_iLayer, SkinItemBase*& a_rItem) {
  if (!a_pSkin) {
    if (SkinManager* manager = SkinManager::Instance()) a_pSkin = manager->GetSkin(a_iLayer);
  }
  return SkinUserBase::TryGetSkinItem(a_oKind, a_sName, a_pSkin, a_iLayer, a_rItem);
}

SkinItemBase* SkinSelector::GetSkinItem(engine::KindId a_oKind, const std::string& a_sName) {
  // Runs from the last layer down and returns the first hit, so a higher layer overrides a lower
  // one.
  for (int layer = SkinLayerCount() - 1; layer >= 0; --layer) {
    SkinItemBase* item = nullptr;
    if (TryGetSkinItem(a_oKind, a_sName, skins[layer].Get(), layer, item)) return item;
  }
  // The manager's own layers were seen above; what is left is its parent.
  SkinManager* manager = SkinManager::Instance();
  SkinUserBase* parent = manager ? manager->ParentSkinUser() : nullptr;
  return parent ? parent->GetSkinItem(a_oKind, a_sName) : nullptr;
}

}  // namespace VorAvod
