/*
 * Loads the real race scene at chosen levels and compares what is on screen with the skin items it
 * should come from. Racers are checked on their figure, label and trail, and the level's theme on
 * steps, sky, fog and scenery. Colours are looked up through a skin user, either a racer's own or
 * the scene-wide SkinManager, and then compared with the material, mesh or component that shows
 * them. Each load replaces the scene, so objects are looked up again after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_colors.h"
#include "characters/character_model.h"
#include "characters/character_model_instantiator.h"
#include "characters/character_skin_applicators.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/text.h"
#include "game_flow_fixture.h"
#include "presentation/sky_backdrop.h"
#include "scenes/race_scene.h"
#include "skins/skin_item.h"
#include "skins/skin_layer.h"
#include "skins/skin_manager.h"
#include "standings/placement.h"
#include "standings/placement_label.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace game_flow_test {
namespace {

using engine::Color;

// Registers the race scene and gives the tests null-tolerant ways to read a skin item from a racer
// or from the SkinManager.
class RaceSkinsTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    scenes::RegisterRaceScene();
  }

  static void Load(int level) {
    // The level must be stored before the load, because the scene is built for the level it finds
    // there. The three frames let the racers and their skins settle.
    GameFramework::SimpleGame::LevelManager::SetLevel(level);
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    Frames(3);
  }

  template <class Item>
  static const Item* ItemOf(VorAvod::SkinUserBase* user, const char* name) {
    return user ? user->GetSkinItem<Item>(name) : nullptr;
  }

  static Color ColorOf(VorAvod::SkinUserBase* user, const char* name) {
    const auto* item = ItemOf<VorAvod::SkinItem_ColorBase>(user, name);
    // Magenta marks a missing user or item, so the comparison fails with a readable colour instead
    // of following a null pointer.
    return item ? item->GetColor(0, 1) : Color::magenta();
  }
};

TEST_F(RaceSkinsTest, EveryRacerWearsItsSkinsColoursOnItsFigureLabelAndTrail) {
  // A late level is used because special figures are kept off the early ones, and the test expects
  // to meet some.
  Load(30);
  std::vector<Stepdash::Player*> players;
  engine::FindObjectsOfType(players);
  // A minimum keeps the loop below from passing on an empty or nearly empty field.
  ASSERT_GE(players.size(), 10u);
  std::vector<Color> opponentColours;
  int specialFigures = 0;
  for (Stepdash::Player* player : players) {
    Stepdash::Character* character = player->character.Get();
    ASSERT_NE(character, nullptr);
    const Stepdash::CharacterColors* colors = character->colors.Get();
    ASSERT_NE(colors, nullptr);
    auto* user = character->GetComponent<VorAvod::SkinUserSimple>();
    ASSERT_NE(user, nullptr);
    const std::string who = player->gameObject()->name();

    EXPECT_EQ(colors->HUDColor(), ColorOf(user, "HUDColor")) << who;
    EXPECT_EQ(colors->TrailColor(), ColorOf(user, "TrailColor")) << who;
    // The rank label is reached from the racer's placement text by walking up to the parent that
    // carries the label component.
    const auto* label =
        player->placement->textComponent->GetComponentInParent<Stepdash::PlacementLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->RacerColor(), colors->HUDColor()) << who << ": the rank label";
    const Stepdash::CharacterModel* model = character->model.Get();
    ASSERT_NE(model, nullptr);
    ASSERT_FALSE(model->mainColorRenderers.empty());
    // The first renderer of each list stands for the rest, which are not compared here.
    EXPECT_EQ(model->mainColorRenderers.front()->sharedMaterial()->color,
              ColorOf(user, "MainColor"))
        << who;
    EXPECT_EQ(model->secondaryColorRenderers.front()->sharedMaterial()->color,
              ColorOf(user, "SecondaryColor"))
        << who;
    // The figure is the one the skin names.
    const auto* figure = ItemOf<Stepdash::SkinItem_CharacterModels>(user, "Model");
    ASSERT_NE(figure, nullptr);
    // The prefab that was really instantiated is compared by name with the one the skin names, so
    // a figure left over from another skin would show up.
    EXPECT_EQ(character->modelInstantiator->currentInstancePrefab.name, figure->GetModel().name)
        << who;
    if (figure->GetModel().name != "Figure") ++specialFigures;
    if (!Stepdash::PlayerManager::Instance()->IsMainPlayer(player))
      opponentColours.push_back(colors->HUDColor());
  }
  EXPECT_GT(specialFigures, 0) << "some opponents wear the figures with hats and ears";
  // Opponents are compared pair by pair, since two equal label colours would make them hard to
  // tell apart. Nine opponents make 36 pairs. The main player's colour was left out of the list
  // above.
  for (size_t i = 0; i < opponentColours.size(); ++i) {
    for (size_t j = i + 1; j < opponentColours.size(); ++j) {
      EXPECT_NE(opponentColours[i], opponentColours[j]) << "opponents " << i << " and " << j;
    }
  }

  // The one boost trail follows the main player in its trail colour, also
  // after the player picks another character.
  Stepdash::Character* main = Stepdash::PlayerManager::Instance()->MainPlayer()->character.Get();
  auto* trail = engine::FindObjectOfType<engine::TrailRenderer>();
  ASSERT_NE(trail, nullptr);
  // Alpha is set to 1 on both sides, so the trail may fade while its hue must still match.
  EXPECT_EQ(trail->startColor.WithAlpha(1), main->colors->TrailColor().WithAlpha(1));
  VorAvod::SkinList* characters = engine::FindObjectOfType<VorAvod::SkinList>();
  ASSERT_NE(characters, nullptr);
  // The skin is picked by its place in the list, and the Figure_Crest check below depends on that
  // place. Reordering the list breaks this test even if the skins still work.
  VorAvod::Skin* rebel = characters->skins[5].Get();
  VorAvod::SkinManager::Instance()->SetSkin(0, rebel);
  // One frame passes between choosing the skin and the checks, so the colours, trail and figure
  // have time to follow.
  Frames(1);
  const Color rebelTrail =
      rebel->GetSkinItem<VorAvod::SkinItem_ColorBase>("TrailColor")->GetColor(0, 1);
  EXPECT_EQ(main->colors->TrailColor(), rebelTrail);
  EXPECT_EQ(trail->startColor.WithAlpha(1), rebelTrail.WithAlpha(1));
  EXPECT_EQ(main->modelInstantiator->currentInstancePrefab.name, "Figure_Crest")
      << "the figure follows the skin";
  // Changing the figure replaces its rigidbody, so the body has to be pointed at the new model's
  // root; an old reference would belong to the figure that was replaced.
  EXPECT_EQ(main->body->rigidbodyComponent.Get(), main->model->rigidbodyRoot.Get());
}

TEST_F(RaceSkinsTest, OpponentsWearVariedSkinsOfTheirOwnAndSpecialCharactersOnlyOnLaterLevels) {
  // The fixed seed makes the drawn skins repeat from run to run; without it the counts below could
  // change with the clock.
  GameFramework::SimpleGame::LevelManager::reseedOverride = 3;
  const VorAvod::SkinList* characters = nullptr;
  // Each entry holds the level, the fewest different skins the opponents must wear, and whether
  // special characters may appear. Level 5 asks for 2 skins and no specials, level 25 for 4 skins
  // and at least one special.
  for (const auto& [level, fewestSkins, specialsAllowed] :
       {std::tuple{5, 2, false}, std::tuple{25, 4, true}}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    Load(level);
    // The list is looked up again on each pass, because the load has replaced the one found
    // before.
    characters = engine::FindObjectOfType<VorAvod::SkinList>();
    ASSERT_NE(characters, nullptr);
    std::vector<Stepdash::Player*> players;
    engine::FindObjectsOfType(players);
    std::vector<std::string> skins;
    int specials = 0;
    for (Stepdash::Player* player : players) {
      auto* user = player->character->GetComponent<VorAvod::SkinUserSimple>();
      ASSERT_NE(user, nullptr);
      // Index 3 holds the skin drawn for an opponent. It is empty for the main player, whose
      // colours then match those of the SkinManager.
      VorAvod::Skin* drawn = user->GetSkin(3);
      if (Stepdash::PlayerManager::Instance()->IsMainPlayer(player)) {
        EXPECT_EQ(drawn, nullptr) << "the player wears its own choice";
        EXPECT_EQ(ColorOf(user, "MainColor"),
                  ColorOf(VorAvod::SkinManager::Instance(), "MainColor"));
        continue;
      }
      ASSERT_NE(drawn, nullptr);
      // The drawn skin must be one of the entries of the scene's character list, not merely look
      // like one.
      ASSERT_NE(std::find(characters->skins.begin(), characters->skins.end(),
                          engine::Ref<VorAvod::Skin>(drawn)),
                characters->skins.end())
          << "a character skin";
      skins.push_back(drawn->GetSkinItem<VorAvod::SkinItem_StringBase>("NameID")->GetString(0, 1));
      // The figure and its colours are the drawn skin's, not the player's.
      EXPECT_EQ(ColorOf(user, "MainColor"),
                drawn->GetSkinItem<VorAvod::SkinItem_ColorBase>("MainColor")->GetColor(0, 1));
      EXPECT_EQ(player->character->modelInstantiator->currentInstancePrefab.name,
                drawn->GetSkinItem<Stepdash::SkinItem_CharacterModels>("Model")->GetModel().name);
      // The theme still comes from the scene's skins.
      EXPECT_EQ(ColorOf(user, "StairsColor"),
                ColorOf(VorAvod::SkinManager::Instance(), "StairsColor"));
      const std::string figure = player->character->modelInstantiator->currentInstancePrefab.name;
      // Figure_Cap counts as ordinary here, unlike in the test above, where a figure with any name
      // but "Figure" counts as special.
      if (figure != "Figure" && figure != "Figure_Cap") ++specials;
    }
    // Sorting comes first because unique drops only neighbouring repeats: a, b, a becomes a, a, b
    // and leaves 2 distinct names.
    std::sort(skins.begin(), skins.end());
    const auto distinct = std::unique(skins.begin(), skins.end()) - skins.begin();
    EXPECT_GE(distinct, fewestSkins) << "the field is not one uniform";
    if (specialsAllowed) {
      EXPECT_GT(specials, 0) << "some special characters among twenty";
    } else {
      EXPECT_EQ(specials, 0) << "no special characters before level 10";
    }
  }
}

TEST_F(RaceSkinsTest, TheLevelsThemeColoursTheStepsAndTheSkyAndStaysThroughThePlay) {
  // The levels are loaded in turn within one run, so colours left over from the previous theme
  // would be noticed.
  for (int level : {1, 2, 7}) {
    Load(level);
    auto* camera = engine::FindObjectOfType<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    VorAvod::SkinManager* skins = VorAvod::SkinManager::Instance();
    ASSERT_NE(skins, nullptr);
    EXPECT_EQ(camera->backgroundColor, ColorOf(skins, "BackgroundColor")) << "level " << level;
    // A press and a release on the screen button start the play, and the frames after them give it
    // time to change the background by mistake.
    GameFramework::GameScreenButton::Instance()->OnPointerDown();
    GameFramework::GameScreenButton::Instance()->OnPointerUp();
    Frames(5);
    EXPECT_EQ(camera->backgroundColor, ColorOf(skins, "BackgroundColor"))
        << "level " << level << " in play";
    // The world around the course wears the theme too: the sky from
    // overhead to far below, the fog, the islands and the clouds.
    const auto* sky = engine::FindObjectOfType<Stepdash::SkyBackdrop>();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->topColor, ColorOf(skins, "SkyTopColor")) << "level " << level;
    EXPECT_EQ(sky->depthColor, ColorOf(skins, "SkyDepthColor")) << "level " << level;
    EXPECT_EQ(engine::RenderSettings::Active().fogColor, ColorOf(skins, "BackgroundColor"));
    const engine::Mesh& dome = *sky->dome->mesh;
    // Vertices and colours are parallel arrays, so the index of the highest vertex finds the
    // colour at the top of the dome. This checks the mesh as it is drawn and not just the field on
    // the component.
    const auto highest = std::max_element(
        dome.vertices.begin(), dome.vertices.end(),
        [](const engine::Vector3& a, const engine::Vector3& b) { return a.y < b.y; });
    EXPECT_EQ(dome.colors[static_cast<size_t>(highest - dome.vertices.begin())],
              ColorOf(skins, "SkyTopColor"))
        << "the dome is shaded with it";
    // Pairs the name of a scene object with the skin item that colours it. Find returns one
    // object, so a single puff or hill stands for its kind.
    for (const auto& [part, item] : {std::pair{"Puff", "CloudsColor"},
                                     {"Hill", "HillsColor"},
                                     {"FarHill", "FarHillsColor"},
                                     {"Shore", "ShoreColor"}}) {
      const engine::GameObject* object = engine::GameObject::Find(part);
      ASSERT_NE(object, nullptr) << part;
      EXPECT_EQ(object->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color,
                ColorOf(skins, item))
          << part << ", level " << level;
    }
  }
  // The steps share one mesh and one material (one draw, one recolour),
  // every other one a shade darker so a runner can count them.
  const auto* even = engine::GameObject::Find("Step (10)")->GetComponent<engine::MeshRenderer>();
  // The scene is still level 7, the last one loaded by the loop. Neighbours 10 and 11 must share
  // mesh and material and differ in tint alone, while 12 repeats the tint of 10.
  const auto* odd = engine::GameObject::Find("Step (11)")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(even->sharedMaterial(), odd->sharedMaterial());
  EXPECT_EQ(even->drawMesh(), odd->drawMesh());
  // The margin asks for a visible difference: an even step with red 0.80 needs an odd one below
  // 0.75.
  EXPECT_GT(even->drawTint().r, odd->drawTint().r + 0.05f);
  EXPECT_EQ(
      even->drawTint(),
      engine::GameObject::Find("Step (12)")->GetComponent<engine::MeshRenderer>()->drawTint());

  // The first level keeps the designer's sky; the second has its own.
  Load(1);
  // The colour is copied out before the next load, because the camera it comes from goes away with
  // its scene.
  const Color first = engine::FindObjectOfType<engine::Camera>()->backgroundColor;
  Load(2);
  EXPECT_NE(engine::FindObjectOfType<engine::Camera>()->backgroundColor, first);
}

}  // namespace
}  // namespace game_flow_test
