#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "characters/character_colors.h"
#include "characters/character_skin_applicators.h"
#include "characters/characters_fixture.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "presentation/hsb_color.h"
#include "racers/ia_manager.h"
#include "racers/ia_player.h"
#include "racers/ia_player_random_color.h"
#include "racers/ia_select_skin.h"
#include "racers/ia_skin_manager.h"
#include "racers/rubber_banding_manager.h"
#include "scenes/racer_assembly.h"
#include "scenes/skins_setup.h"
#include "skins/skin.h"
#include "skins/skin_item.h"
#include "skins/skin_layer.h"
#include "skins/skin_manager.h"

namespace racers_test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Random;
using VorAvod::Skin;

/// A catalogue of character skins on a loaded play: two everyday figures
/// ("Plain"), two special ones ("Hat"), a skin without a figure and one whose
/// figure is empty (both everyday), with the opponents' tuning and dealer.
class IASkinTest : public characters_test::RacersTest {
 protected:
  void SetUp() override {
    RacersTest::SetUp();
    game = MakeGame();
    game->CallFirstLoadGame();
    MakeCharacterManager();
    GameObject::Create("IAManager")->AddComponent<Stepdash::IAManager>();
    GameObject::Create("RubberBandingManager")->AddComponent<Stepdash::RubberBandingManager>();
    manager = GameObject::Create("SkinManager")->AddComponent<VorAvod::SkinManager>();
    manager->skins.resize(4);
    list = GameObject::Create("Characters")->AddComponent<VorAvod::SkinList>();
    for (const auto& [id, figure] :
         std::vector<std::pair<const char*, const char*>>{{"Plain1", "Plain"},
                                                          {"Hat1", "Hat"},
                                                          {"NoFigure", nullptr},
                                                          {"Plain2", "Plain"},
                                                          {"EmptyFigure", ""},
                                                          {"Hat2", "Hat"}}) {
      list->skins.emplace_back(MakeCharacterSkin(id, figure));
    }
    // The player's choice, with an item the character skins leave out.
    Skin* worn = list->skins[0].Get();
    manager->skins[0] = worn;
    dealerObject = GameObject::Create("IASkinManager");
    dealerObject->SetActive(false);
    dealer = dealerObject->AddComponent<Stepdash::IASkinManager>();
    dealer->characterSkinList = list;
    dealer->baseCharacterModels = {Figure("Plain")};
    dealerObject->SetActive(true);
  }

  static engine::Template Figure(const char* name) {
    return engine::Template{name, [](GameObject&) {}};
  }

  static Skin* MakeCharacterSkin(const char* id, const char* figure) {
    auto* skin = GameObject::Create(id)->AddComponent<Skin>();
    AddString(skin, "NameID", id);
    AddColor(skin, "MainColor", Color(static_cast<float>(std::string(id).size()) / 10, 0.2f, 0.3f));
    if (figure) {
      auto* model = skin->gameObject()->AddComponent<Stepdash::SkinItem_CharacterModels>();
      model->skinItemName = "Model";
      // An empty name stands for a figure item left without a template.
      if (*figure) model->model = Figure(figure);
    }
    return skin;
  }

  static void AddString(Skin* skin, const char* name, const char* value) {
    auto* item = skin->gameObject()->AddComponent<VorAvod::SkinItem_String>();
    item->skinItemName = name;
    item->value = value;
  }
  static void AddColor(Skin* skin, const char* name, Color color) {
    auto* item = skin->gameObject()->AddComponent<VorAvod::SkinItem_Color>();
    item->skinItemName = name;
    item->color = color;
  }

  static std::string IdOf(const Skin* skin) {
    if (!skin) return "none";
    const auto* id = const_cast<Skin*>(skin)->GetSkinItem<VorAvod::SkinItem_StringBase>("NameID");
    return id ? id->GetString(0, 1) : "?";
  }

  static std::vector<std::string> Ids(const std::vector<engine::Ref<Skin>>& skins) {
    std::vector<std::string> ids;
    for (const auto& skin : skins) ids.push_back(IdOf(skin.Get()));
    return ids;
  }

  /// An opponent built from the race's own parts: the character, its skin
  /// user over the manager, and the opponent's brain, colour and skin draw.
  struct Opponent {
    Stepdash::IAPlayer* ia = nullptr;
    Stepdash::IAPlayer_RandomColor* colour = nullptr;
    VorAvod::SkinUserBase* user = nullptr;
    Stepdash::CharacterColors* colors = nullptr;
  };
  Opponent SpawnOpponent() {
    GameObject* root = GameObject::Create("Opponent");
    root->SetActive(false);
    scenes::RacerCharacterPart(characters_test::kGroundLayer).build(*root);
    scenes::RacerSkinsPart(engine::Ref<VorAvod::SkinUserBase>(manager)).build(*root);
    scenes::OpponentBrainPart().build(*root);
    root->SetActive(true);
    Opponent o;
    o.ia = root->GetComponent<Stepdash::IAPlayer>();
    o.colour = root->GetComponent<Stepdash::IAPlayer_RandomColor>();
    o.user = root->GetComponent<VorAvod::SkinUserSimple>();
    o.colors = root->GetComponent<Stepdash::CharacterColors>();
    return o;
  }

  GameFramework::Game* game = nullptr;
  VorAvod::SkinManager* manager = nullptr;
  VorAvod::SkinList* list = nullptr;
  GameObject* dealerObject = nullptr;
  Stepdash::IASkinManager* dealer = nullptr;
};

TEST_F(IASkinTest, SkinsAreSortedByWhetherTheirFigureIsAnEverydayOne) {
  EXPECT_EQ(Ids(dealer->baseCharacterSkinList),
            (std::vector<std::string>{"Plain1", "NoFigure", "Plain2", "EmptyFigure"}));
  EXPECT_EQ(Ids(dealer->specialCharacterSkinList), (std::vector<std::string>{"Hat1", "Hat2"}));
  EXPECT_EQ(Stepdash::IASkinManager::Instance(), dealer);
}

TEST_F(IASkinTest, SpecialCharactersComeWithTheChanceTheCurveGivesAtEachLevel) {
  // The race's own curve.
  dealer->specialCharacterProbabilityCurve_ByLevel = scenes::SpecialCharacterChanceByLevel();
  struct Case {
    int level;
    float chance;
  };
  const std::vector<Case> cases = {{1, 0},     {5, 0},     {9, 0},    {10, 0.1f},
                                   {25, 0.3f}, {40, 0.5f}, {80, 0.5f}};
  constexpr int kDraws = 4000;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    GameFramework::SimpleGame::LevelManager::levelOverride = c.level;
    EXPECT_NEAR(
        dealer->specialCharacterProbabilityCurve_ByLevel.Evaluate(static_cast<float>(c.level)),
        c.chance, 1e-5f);
    Random::InitState(c.level);
    int special = 0;
    std::set<std::string> seen;
    for (int i = 0; i < kDraws; ++i) {
      const std::string id = IdOf(dealer->GetRandomIASkin());
      seen.insert(id);
      if (id.rfind("Hat", 0) == 0) ++special;
    }
    if (c.chance == 0) {
      EXPECT_EQ(special, 0) << "every opponent wears an everyday skin";
    } else {
      EXPECT_NEAR(static_cast<float>(special) / kDraws, c.chance, 0.03f);
    }
    // Within its list every skin turns up.
    EXPECT_EQ(seen.size(), c.chance == 0 ? 4u : 6u);
  }
  // The curve rises between the levels of the table and never falls.
  float previous = 0;
  for (int level = 1; level <= 60; ++level) {
    const float chance =
        dealer->specialCharacterProbabilityCurve_ByLevel.Evaluate(static_cast<float>(level));
    EXPECT_GE(chance, previous) << "level " << level;
    previous = chance;
  }
}

TEST_F(IASkinTest, AnEmptyListFallsBackOnTheWholeCatalogueAndNoSkinAtAllDrawsNothing) {
  dealer->specialCharacterProbabilityCurve_ByLevel = engine::AnimationCurve::Constant(0, 100, 1);
  dealer->specialCharacterSkinList.clear();
  std::set<std::string> seen;
  Random::InitState(3);
  for (int i = 0; i < 200; ++i) seen.insert(IdOf(dealer->GetRandomIASkin()));
  EXPECT_EQ(seen.size(), 6u);

  list->skins.clear();
  dealer->SortSkins();
  const Random::State before = Random::GetState();
  EXPECT_EQ(dealer->GetRandomIASkin(), nullptr);
  // Only the chance was drawn: no index from nothing.
  const float next = Random::value();
  Random::SetState(before);
  Random::value();
  EXPECT_EQ(Random::value(), next);

  // An opponent with nothing to draw keeps the skins it has, with a warning.
  engine::ScopedLogCapture log;
  const Opponent o = SpawnOpponent();
  EXPECT_TRUE(log.Contains("IASelectSkin : OnEnable : no character skin"));
  EXPECT_EQ(o.user->GetSkin(3), nullptr);
}

TEST_F(IASkinTest, EachOpponentDrawsItsSkillsThenItsColourThenItsSkin) {
  dealer->specialCharacterProbabilityCurve_ByLevel = engine::AnimationCurve::Constant(0, 100, 0.5f);
  GameFramework::SimpleGame::LevelManager::levelOverride = 20;
  const Stepdash::IAManager& tuning = *Stepdash::IAManager::Instance();
  for (int seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    // What the Part's order gives, drawn by hand.
    Random::InitState(seed);
    const float stick =
        Random::Range(tuning.stickToPathStrength_Min, tuning.stickToPathStrength_Max);
    for (int i = 0; i < 4; ++i) Random::value();  // turn, offset, forward, jump
    const float hue = Random::Range(0.0f, 1.0f);
    const float saturation = Random::Range(tuning.sMin, tuning.sMax);
    const float value = Random::Range(tuning.vMin, tuning.vMax);
    const bool special = 0.5f >= Random::value();
    const auto& from = special ? dealer->specialCharacterSkinList : dealer->baseCharacterSkinList;
    const Skin* skin =
        from[static_cast<size_t>(Random::Range(0, static_cast<int>(from.size())))].Get();
    const float next = Random::value();

    Random::InitState(seed);
    const Opponent o = SpawnOpponent();
    EXPECT_EQ(Random::value(), next) << "every later draw of the race stays where it was";
    Frames(1);  // the colour reaches the racer through its applicator
    EXPECT_FLOAT_EQ(o.ia->CurrentIASkills().stickToPathStrength, stick);
    EXPECT_EQ(o.colors->HUDColor(), Stepdash::HSBColor(hue, saturation, value, 1).ToColor());
    EXPECT_EQ(IdOf(o.user->GetSkin(3)), IdOf(skin));
  }
}

TEST_F(IASkinTest, TheDrawnSkinDressesThatOpponentOnlyAndTheSceneGivesWhatItLacks) {
  Skin* worn = manager->GetSkin(0);
  // The scene's other layers give what no character skin has.
  auto* theme = GameObject::Create("Theme")->AddComponent<Skin>();
  AddColor(theme, "TrailColor", Color::green());
  manager->SetSkin(1, theme);
  Random::InitState(11);
  const Opponent a = SpawnOpponent();
  const Opponent b = SpawnOpponent();
  Frames(1);  // the applicators apply on their first frame
  Skin* drawnA = a.user->GetSkin(3);
  Skin* drawnB = b.user->GetSkin(3);
  ASSERT_NE(drawnA, nullptr);
  ASSERT_NE(drawnB, nullptr);
  // A racer on the scene's skins alone, like the player.
  GameObject* plain = GameObject::Create("Plain");
  auto* plainUser = plain->AddComponent<VorAvod::SkinUserSimple>();
  plainUser->parentSkinUser = manager;

  const auto mainColor = [](VorAvod::SkinUserBase* user) {
    return user->GetSkinItem<VorAvod::SkinItem_ColorBase>("MainColor")->GetColor(0, 1);
  };
  const auto colourOf = [](Skin* skin) {
    return skin->GetSkinItem<VorAvod::SkinItem_ColorBase>("MainColor")->GetColor(0, 1);
  };
  EXPECT_EQ(mainColor(a.user), colourOf(drawnA));
  EXPECT_EQ(mainColor(b.user), colourOf(drawnB));
  EXPECT_EQ(mainColor(plainUser), colourOf(worn));
  // What the character skins leave out still comes from the scene's skin.
  EXPECT_EQ(a.user->GetSkinItem<VorAvod::SkinItem_ColorBase>("TrailColor")->GetColor(0, 1),
            Color::green());
  EXPECT_EQ(a.colors->TrailColor(), Color::green());
  // The colour stays each opponent's own, over whatever skin it wears.
  EXPECT_EQ(a.colors->HUDColor(), a.colour->debug_color);
  EXPECT_NE(a.colors->HUDColor(), b.colors->HUDColor());

  // The player picks another character: the opponents keep theirs.
  Skin* other = list->skins[5].Get();
  ASSERT_NE(other, drawnA);
  manager->SetSkin(0, other);
  EXPECT_EQ(mainColor(plainUser), colourOf(other));
  EXPECT_EQ(mainColor(a.user), colourOf(drawnA));

  // Enabled again, the opponent draws afresh and keeps its colour.
  const Color hud = a.colors->HUDColor();
  Random::InitState(5);
  a.ia->gameObject()->SetActive(false);
  a.ia->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(a.colors->HUDColor(), hud);
  EXPECT_EQ(mainColor(a.user), colourOf(a.user->GetSkin(3)));
}

}  // namespace
}  // namespace racers_test
