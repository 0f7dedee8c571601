/*
 * Resolves a layer's chosen index to a skin and hands it to a skin user, the override when one is
 * set and the `SkinManager` otherwise.
 */
#include "skins/skin_layer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/game_object.h"
#include "skins/skin_manager.h"

namespace VorAvod {

SkinUserBase* SkinLayer::SkinUser() const {
  if (SkinUserBase* user = skinUserOverride.Get()) return user;
  return SkinManager::Instance();
}

Skin* SkinLayer::SelectedSkin() const {
  if (skins.empty()) return nullptr;
  // Clamped on reading too, since the public index may not fit the list: index 5 with three skins
  // reads entry 2.
  return skins[std::clamp(selectedSkinIndex, 0, SkinCount() - 1)].Get();
}

void SkinLayer::SetSelectedSkinIndex(int a_iIndex) {
  // An empty list gives the range 0 to 0, as the upper bound must not fall below the lower.
  const int clamped = std::clamp(a_iIndex, 0, std::max(SkinCount() - 1, 0));
  if (clamped == selectedSkinIndex) return;
  selectedSkinIndex = clamped;
  SelectSkin();
}

void SkinLayer::SelectSkin() {
  SkinUserBase* user = SkinUser();
  if (!user || skins.empty()) return;
  user->SetSkin(layerIndex, SelectedSkin());
}

void SkinLayer::AutoFill() {
  if (!autoFillSkin) return;
  std::vector<Skin*> found;
  gameObject()->GetComponentsInChildren<Skin>(found, true);
  skins.clear();
  for (Skin* skin : found) {
    // Renaming the layer's own object would alter the name that the later suffixes build on.
    if (skin->gameObject() == gameObject()) continue;
    skins.emplace_back(skin);
  }
  if (!renameSkin) return;
  for (size_t i = 0; i < skins.size(); ++i) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, " (%02zu)", i);
    skins[i]->gameObject()->SetName(gameObject()->name() + suffix);
  }
}

}  // namespace VorAvod
