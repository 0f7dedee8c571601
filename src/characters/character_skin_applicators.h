#pragma once

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "skins/skin_item.h"
#include "skins/skin_item_applicator_base.h"

namespace Stepdash {

class CharacterColors;
class CharacterModelIconInstantiator;
class CharacterModelInstantiator;

/// A character skin's figure: the template the racer shows, and its shop
/// icon's. A kind of its own, so only the figure applicator asks for it.
class SkinItem_CharacterModels : public VorAvod::SkinItemBase {
 public:
  ENGINE_KIND(SkinItem_CharacterModels, VorAvod::SkinItemBase)
  engine::Template modelIcon;
  engine::Template model;
  const engine::Template& GetModel() const { return model; }
  const engine::Template& GetModelIcon() const { return modelIcon; }
};

/// Swaps the racer's figure for the skin's ("Model"); the same template
/// again does nothing.
class SkinItemApplicator_CharacterModel : public VorAvod::SkinItemApplicatorBase {
 public:
  engine::Ref<CharacterModelInstantiator> modelInstantiator;
  void OnSkinChange() override;
};

/// Shows the skin's icon ("Model"'s `modelIcon`), as the shop's cards do.
class SkinItemApplicator_CharacterModelIcon : public VorAvod::SkinItemApplicatorBase {
 public:
  engine::Ref<CharacterModelIconInstantiator> modelIconInstantiator;
  void OnSkinChange() override;
};

/// The racer's trail colour.
class SkinItemApplicator_CharacterTrailColor : public VorAvod::SkinItemApplicator_ColorBase {
 public:
  engine::Ref<CharacterColors> characterColors;

 protected:
  void OnColorChange(const engine::Color& color) override;
};

/// The racer's interface colour (rank label, name tags, markers), so an
/// opponent's own colour reaches them through its skin like everything else.
class SkinItemApplicator_CharacterHUDColor : public VorAvod::SkinItemApplicator_ColorBase {
 public:
  engine::Ref<CharacterColors> characterColors;

 protected:
  void OnColorChange(const engine::Color& color) override;
};

}  // namespace Stepdash
