#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "skins/skin.h"

namespace VorAvod {

class SkinUserBase;

/// The skins one layer can hold and the one chosen, put into a skin user.
class SkinLayer : public engine::Behaviour {
 public:
  /// The user to fill; none means the `SkinManager`.
  engine::Ref<SkinUserBase> skinUserOverride;
  int layerIndex = 1;
  int selectedSkinIndex = 0;
  std::vector<engine::Ref<Skin>> skins;
  bool autoFillSkin = true;
  bool renameSkin = true;

  int SelectedSkinIndex() const { return selectedSkinIndex; }
  /// Clamped to the list; a different index selects at once.
  void SetSelectedSkinIndex(int a_iIndex);
  /// The skin at the clamped index; none for an empty list.
  Skin* SelectedSkin() const;
  int SkinCount() const { return static_cast<int>(skins.size()); }
  SkinUserBase* SkinUser() const;
  /// Puts the selected skin into the user's layer.
  void SelectSkin();
  /// Authoring: the list := the skins under this object in hierarchy order,
  /// each renamed after the layer ("Theme (03)").
  void AutoFill();
};

/// A catalogue of skins, for example every character skin.
class SkinList : public engine::Behaviour {
 public:
  std::vector<engine::Ref<Skin>> skins;
  std::vector<engine::Ref<Skin>> skinSeeds;
};

}  // namespace VorAvod
