#pragma once

#include "skins/skin_user_base.h"

namespace VorAvod {

/// A preset: per layer the skin to choose, an empty entry leaving that layer
/// as the `SkinManager` has it. Its own lookups see the preset over the
/// manager's layers, so a shop button can show the skin before it is chosen.
class SkinSelector : public SkinUserBase {
 public:
  /// Every entry of the preset is empty or already in the manager's layer.
  bool SkinSelected() const;
  /// Copies the preset's non-empty entries into the manager.
  void SelectSkin();

  SkinItemBase* GetSkinItem(engine::KindId a_oKind, const std::string& a_sName) override;
  bool TryGetSkinItem(engine::KindId a_oKind, const std::string& a_sName, Skin* a_pSkin,
                      int a_iLayer, SkinItemBase*& a_rItem) override;
};

}  // namespace VorAvod
