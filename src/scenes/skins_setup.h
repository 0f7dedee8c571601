#pragma once

#include <memory>

#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "scenes/world_setup.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace VorAvod {
class SkinList;
class SkinManager;
}  // namespace VorAvod

namespace scenes {

/// The skin layers of the race: the player's character, the level theme,
/// the game mode, and the opponents' override (each opponent's own user,
/// whose random colour sits one layer higher still).
enum RaceSkinLayer : int {
  kCharacterLayer = 0,
  kThemeLayer = 1,
  kGameModeLayer = 2,
  kOpponentLayer = 3
};

/// What the skins restyle in the race, with the designer's colours (the
/// first theme keeps them as they are).
struct ThemedParts {
  std::shared_ptr<engine::Material> stepMaterial;
  engine::Camera* camera = nullptr;
  /// The sky and the scenery around the course.
  WorldParts world;
};

struct SkinsSceneParts {
  VorAvod::SkinManager* manager = nullptr;
  VorAvod::SkinList* characters = nullptr;
};

/// The opponents' chance of a special character by level number: none
/// before level 10, now and then from there, more often later.
engine::AnimationCurve SpecialCharacterChanceByLevel();

/// The `SkinManager` with its default skins (the first character, which is
/// free, the first theme, the "Classic" mode), the eight character skins
/// with their restorer, the two mode skins with theirs, the opponents' skin
/// dealer, and the four level themes chosen by level number, with their
/// applicators on the steps' material, the camera, the sky and the scenery.
/// The first theme takes the colours those have now.
SkinsSceneParts AddSkinsToRaceScene(const ThemedParts& themed);

}  // namespace scenes
