#include "scenes/skins_setup.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/character_skin_applicators.h"
#include "engine/core/component_builder_utility.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "game_flow/game_mode_manager.h"
#include "presentation/sky_backdrop.h"
#include "racers/ia_skin_manager.h"
#include "scenes/cover_controls_setup.h"
#include "scenes/drawn_sprites.h"
#include "scenes/game_modes_setup.h"
#include "scenes/racer_assembly.h"
#include "scenes/screens_setup.h"
#include "scenes/shop_setup.h"
#include "skins/game_mode_skins.h"
#include "skins/lock_activator.h"
#include "skins/select_skin_layer_index_from_level_index.h"
#include "skins/skin.h"
#include "skins/skin_item.h"
#include "skins/skin_item_applicators.h"
#include "skins/skin_layer.h"
#include "skins/skin_manager.h"
#include "skins/skin_restorer.h"
#include "skins/sky_backdrop_applicator.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using VorAvod::Skin;

struct CharacterLook {
  const char* nameID;
  int cost;
  Color main;
  Color secondary;
  Color trail;
  FigureAccessory accessory;
};

// Every character differs in body and limb colours and trail; four of them
// also by what they wear. The first is the free one a new player starts with.
// clang-format off
const CharacterLook kCharacters[] = {
    {"Sunny", 0, {0.95f, 0.45f, 0.15f}, {0.20f, 0.25f, 0.35f}, {1.00f, 0.85f, 0.20f}, FigureAccessory::None},
    {"Minty", 10, {0.25f, 0.80f, 0.55f}, {0.10f, 0.30f, 0.25f}, {0.45f, 1.00f, 0.70f}, FigureAccessory::None},
    {"Skipper", 15, {0.20f, 0.50f, 0.95f}, {0.95f, 0.95f, 0.95f}, {0.35f, 0.85f, 1.00f}, FigureAccessory::Cap},
    {"Berry", 20, {0.85f, 0.20f, 0.50f}, {0.32f, 0.10f, 0.36f}, {1.00f, 0.45f, 0.75f}, FigureAccessory::Ears},
    {"Lemon", 25, {0.98f, 0.88f, 0.20f}, {0.25f, 0.25f, 0.25f}, {1.00f, 1.00f, 0.55f}, FigureAccessory::None},
    {"Rebel", 30, {0.15f, 0.15f, 0.18f}, {0.90f, 0.10f, 0.20f}, {1.00f, 0.20f, 0.20f}, FigureAccessory::Crest},
    {"Violet", 40, {0.62f, 0.45f, 0.95f}, {0.95f, 0.82f, 0.35f}, {0.80f, 0.60f, 1.00f}, FigureAccessory::Cap},
    {"Frost", 50, {0.95f, 0.96f, 0.98f}, {0.35f, 0.60f, 0.95f}, {0.70f, 0.90f, 1.00f}, FigureAccessory::Ears},
};
// clang-format on

struct ThemeLook {
  const char* nameID;
  Color stairs;
  /// The horizon, which the fog and the camera's background take too.
  Color background;
  Color panel;
  Color skyTop;
  Color skyDepth;
  Color hills;
  Color shore;
  Color clouds;
};

// The themes after the designer's own (which the first theme copies).
// clang-format off
const ThemeLook kThemes[] = {
    {"Sunset", {0.95f, 0.45f, 0.38f}, {0.98f, 0.74f, 0.58f}, {0.36f, 0.12f, 0.22f, 0.92f},
     {0.50f, 0.34f, 0.62f}, {0.93f, 0.56f, 0.52f}, {0.66f, 0.42f, 0.50f}, {1.00f, 0.80f, 0.62f},
     {1.00f, 0.88f, 0.80f}},
    {"Lagoon", {0.40f, 0.80f, 0.66f}, {0.74f, 0.94f, 0.90f}, {0.06f, 0.27f, 0.26f, 0.92f},
     {0.22f, 0.62f, 0.82f}, {0.22f, 0.68f, 0.74f}, {0.40f, 0.78f, 0.42f}, {0.98f, 0.92f, 0.70f},
     {1.00f, 1.00f, 1.00f}},
    {"Dusk", {0.60f, 0.64f, 0.98f}, {0.34f, 0.26f, 0.52f}, {0.13f, 0.11f, 0.36f, 0.92f},
     {0.10f, 0.08f, 0.26f}, {0.20f, 0.15f, 0.38f}, {0.26f, 0.20f, 0.44f}, {0.42f, 0.36f, 0.58f},
     {0.62f, 0.55f, 0.82f}},
};
// clang-format on

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

template <class Item>
Item* AddItem(Skin* skin, const std::string& name) {
  auto* item = skin->gameObject()->AddComponent<Item>();
  item->skinItemName = name;
  return item;
}

void AddColor(Skin* skin, const std::string& name, Color color) {
  AddItem<VorAvod::SkinItem_Color>(skin, name)->color = color;
}

Skin* AddSkin(GameObject* parent, const std::string& nameID) {
  GameObject* object = GameObject::Create(nameID, parent->transform());
  auto* skin = object->AddComponent<Skin>();
  AddItem<VorAvod::SkinItem_String>(skin, "NameID")->value = nameID;
  return skin;
}

Skin* AddCharacterSkin(GameObject* parent, const CharacterLook& look,
                       const std::shared_ptr<const FigureIconParts>& iconParts) {
  Skin* skin = AddSkin(parent, look.nameID);
  AddItem<VorAvod::SkinItem_Int>(skin, "SkinCost")->value = look.cost;
  AddColor(skin, "MainColor", look.main);
  AddColor(skin, "SecondaryColor", look.secondary);
  AddColor(skin, "TrailColor", look.trail);
  // The player's labels take the trail's bright colour, readable over the
  // sky and the steps whatever the body's.
  AddColor(skin, "HUDColor", look.trail);
  auto* model = AddItem<Stepdash::SkinItem_CharacterModels>(skin, "Model");
  model->model = FigureTemplate(look.accessory);
  model->modelIcon = FigureIconTemplate(look.nameID, look.accessory, iconParts);
  return skin;
}

Skin* AddThemeSkin(GameObject* parent, const ThemeLook& look) {
  Skin* skin = AddSkin(parent, look.nameID);
  AddColor(skin, "StairsColor", look.stairs);
  AddColor(skin, "BackgroundColor", look.background);
  AddColor(skin, "UIPanelColor", look.panel);
  AddColor(skin, "SkyTopColor", look.skyTop);
  AddColor(skin, "SkyDepthColor", look.skyDepth);
  AddColor(skin, "HillsColor", look.hills);
  // The far ring of islands half lost in the haze.
  AddColor(skin, "FarHillsColor", Mix(look.hills, look.background, 0.5f));
  AddColor(skin, "ShoreColor", look.shore);
  AddColor(skin, "CloudsColor", look.clouds);
  return skin;
}

void AddSharedColor(const char* name, const char* item,
                    const std::shared_ptr<engine::Material>& material) {
  if (!material) return;
  auto* applicator =
      GameObject::Create(name)->AddComponent<VorAvod::SkinItemApplicator_SharedMaterialColor>();
  applicator->skinItemName = item;
  applicator->material = material;
}

void AddSkyColor(Stepdash::SkyBackdrop* sky, const char* item,
                 Stepdash::SkinItemApplicator_SkyBackdropColor::Band band) {
  auto* applicator =
      sky->gameObject()->AddComponent<Stepdash::SkinItemApplicator_SkyBackdropColor>();
  applicator->skinItemName = item;
  applicator->sky = sky;
  applicator->band = band;
}

// One skin per mode, chosen by the mode and kept across launches by its
// restorer; its item sets the mode again when the skin comes back.
void AddGameModeSkins(VorAvod::SkinManager& manager) {
  GameObject* root = GameObject::Create("GameModes");
  auto* list = root->AddComponent<VorAvod::SkinList>();
  constexpr size_t layer = kGameModeLayer;
  for (const char* mode : kRaceGameModes) {
    Skin* skin = AddSkin(root, mode);
    AddItem<VorAvod::SkinItem_String>(skin, kGameModeSkinItem)->value = mode;
    // Every mode keeps its own best.
    AddItem<VorAvod::SkinItem_Bool>(skin, kSaveBestScoreSkinItem)->value = true;
    list->skins.emplace_back(skin);
    auto* preset = skin->gameObject()->AddComponent<VorAvod::SelectSkinOnGameMode>();
    preset->gameMode = mode;
    preset->skins.resize(layer + 1);
    preset->skins[layer] = skin;
  }
  // The layer starts in the mode already in effect (after a reload), so
  // neither the mode's applicator nor the restorer moves the mode while the
  // scene starts; the first launch starts in the first mode.
  const std::optional<std::string>& current = UniGameMode::GameModeManager::ProcessGameMode();
  manager.skins[layer] = list->skins.front();
  for (const engine::Ref<Skin>& skin : list->skins) {
    if (current && skin->gameObject()->name() == *current) manager.skins[layer] = skin;
  }

  GameObject* restorerObject = GameObject::Create("GameModeSkinRestorer");
  auto* restorer = restorerObject->AddComponent<VorAvod::SkinRestorer>();
  restorer->skinList = list;
  restorer->skinIndex = kGameModeLayer;
  auto* caller = restorerObject->AddComponent<VorAvod::SkinRestorer_Caller_Start>();
  caller->skinRestorer = restorer;
  caller->skinIndex = kGameModeLayer;
}

}  // namespace

engine::AnimationCurve SpecialCharacterChanceByLevel() {
  // None while a player learns the stairs; then one opponent in ten, rising
  // to every other one by level 40 and staying there.
  return engine::AnimationCurve{{1, 0}, {9, 0}, {10, 0.1f}, {25, 0.3f}, {40, 0.5f}};
}

SkinsSceneParts AddSkinsToRaceScene(const ThemedParts& themed) {
  SkinsSceneParts parts;
  GameObject* managerObject = GameObject::Create("SkinManager");
  parts.manager = managerObject->AddComponent<VorAvod::SkinManager>();
  parts.manager->skins.resize(4);

  GameObject* characters = GameObject::Create("Characters");
  parts.characters = characters->AddComponent<VorAvod::SkinList>();
  // One set of icon pictures for every character: the skins tint them.
  const auto iconParts = std::make_shared<const FigureIconParts>(FigureIconParts::Paint(192));
  for (const CharacterLook& look : kCharacters)
    parts.characters->skins.emplace_back(AddCharacterSkin(characters, look, iconParts));
  parts.manager->skins[kCharacterLayer] = parts.characters->skins.front();

  // The player's choice comes back at the next launch.
  GameObject* restorerObject = GameObject::Create("CharacterSkinRestorer");
  auto* restorer = restorerObject->AddComponent<VorAvod::SkinRestorer>();
  restorer->skinList = parts.characters;
  restorer->skinIndex = kCharacterLayer;
  // A locked skin is never worn, whatever the store says.
  restorer->skinAllowed = &Stepdash::LockActivator::IsSkinUnlocked;
  auto* caller = restorerObject->AddComponent<VorAvod::SkinRestorer_Caller_Start>();
  caller->skinRestorer = restorer;
  caller->skinIndex = kCharacterLayer;

  // Opponents wear the character skins too. The plain and capped figures
  // are everyday ones; the eared and crested (the shop's dearest) are the
  // special characters, which turn up on later levels.
  auto* dealer = engine::ComponentBuilderUtility::BuildComponent<Stepdash::IASkinManager>();
  dealer->characterSkinList = parts.characters;
  dealer->baseCharacterModels = {FigureTemplate(FigureAccessory::None),
                                 FigureTemplate(FigureAccessory::Cap)};
  dealer->specialCharacterProbabilityCurve_ByLevel = SpecialCharacterChanceByLevel();
  dealer->iaSkinLayer = kOpponentLayer;

  GameObject* themes = GameObject::Create("Theme");
  auto* themeLayer = themes->AddComponent<VorAvod::SkinLayer>();
  themeLayer->layerIndex = kThemeLayer;
  const auto colorOf = [](const std::shared_ptr<engine::Material>& m) {
    return m ? m->color : Color::white();
  };
  ThemeLook designer{"Classic",
                     colorOf(themed.stepMaterial),
                     themed.camera ? themed.camera->backgroundColor : Color::white(),
                     ScreensLook::panel,
                     Color::white(),
                     Color::white(),
                     colorOf(themed.world.nearHills),
                     colorOf(themed.world.shore),
                     colorOf(themed.world.clouds)};
  if (const Stepdash::SkyBackdrop* sky = themed.world.sky) {
    designer.background = sky->horizonColor;
    designer.skyTop = sky->topColor;
    designer.skyDepth = sky->depthColor;
  }
  themeLayer->skins.emplace_back(AddThemeSkin(themes, designer));
  for (const ThemeLook& look : kThemes) themeLayer->skins.emplace_back(AddThemeSkin(themes, look));
  parts.manager->skins[kThemeLayer] = themeLayer->skins.front();
  auto* byLevel = themes->AddComponent<VorAvod::SelectSkinLayerIndexFromLevelIndex>();
  byLevel->skinLayer = themeLayer;
  byLevel->shuffledIndexSeed = 7;
  byLevel->InitializedIndexMapping();

  AddGameModeSkins(*parts.manager);

  // The theme's colours on the steps and the sky; the screens' panels carry
  // their own applicators.
  AddSharedColor("StairsTheme", "StairsColor", themed.stepMaterial);
  AddSharedColor("HillsTheme", "HillsColor", themed.world.nearHills);
  AddSharedColor("FarHillsTheme", "FarHillsColor", themed.world.farHills);
  AddSharedColor("ShoreTheme", "ShoreColor", themed.world.shore);
  AddSharedColor("CloudsTheme", "CloudsColor", themed.world.clouds);
  if (Stepdash::SkyBackdrop* sky = themed.world.sky) {
    using Band = Stepdash::SkinItemApplicator_SkyBackdropColor::Band;
    AddSkyColor(sky, "BackgroundColor", Band::Horizon);
    AddSkyColor(sky, "SkyTopColor", Band::Top);
    AddSkyColor(sky, "SkyDepthColor", Band::Depth);
  }
  if (themed.camera) {
    auto* sky = themed.camera->gameObject()
                    ->AddComponent<VorAvod::SkinItemApplicator_CameraBackgroundColor>();
    sky->skinItemName = "BackgroundColor";
    sky->cameraComponent = themed.camera;
  }
  return parts;
}

}  // namespace scenes
