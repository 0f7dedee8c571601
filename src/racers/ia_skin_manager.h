#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/math/animation_curve.h"

namespace VorAvod {
class Skin;
class SkinList;
}  // namespace VorAvod

namespace Stepdash {

/// Dresses opponents in character skins: ordinary ones, and with a chance
/// that grows with the level, special ones (skins whose figure is none of
/// the ordinary figures).
class IASkinManager : public engine::Behaviour {
 public:
  /// Every character skin.
  engine::Ref<VorAvod::SkinList> characterSkinList;
  /// The ordinary figures, told apart by template name.
  std::vector<engine::Template> baseCharacterModels;
  /// Chance of a special character by level number.
  engine::AnimationCurve specialCharacterProbabilityCurve_ByLevel =
      engine::AnimationCurve::Constant(0, 1, 0);
  int iaSkinLayer = 3;
  std::vector<engine::Ref<VorAvod::Skin>> baseCharacterSkinList;
  std::vector<engine::Ref<VorAvod::Skin>> specialCharacterSkinList;

  static IASkinManager* Instance();
  /// A skin from the list the level's chance picks (the whole catalogue
  /// when that list is empty); none without any skin.
  VorAvod::Skin* GetRandomIASkin() const;
  /// Sorts the catalogue into ordinary and special skins.
  void SortSkins();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Stepdash
