#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "characters/character.h"
#include "characters/character_colors.h"
#include "course/step.h"
#include "engine/render/screenshot.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_tree.h"
#include "game_flow/level_manager.h"
#include "race_window_fixture.h"
#include "scenes/screens_setup.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "support/screenshot_support.h"

namespace game_flow_test {
namespace {

using engine::Color;
using Look = scenes::ScreensLook;

// The shop as a player meets it on a phone-shaped window: the cover with
// its badge, the open shop with bought and locked skins, and a race in the
// skin just bought. Each picture goes to the test folder for a look.
class ShopScreenshotTest : public RaceWindowTest {
 protected:
  void SetUp() override {
    RaceWindowTest::SetUp();
    OpenRaceWindow(540, 960);
    GameFramework::SimpleGame::LevelManager::reseedOverride = 1;
    GameFramework::SimpleGame::LevelManager::levelOverride = 3;
  }

  void Shoot(const char* name) {
    ASSERT_TRUE(host.CaptureFrame(frame));
    testing_support::KeepShot(frame, std::string("shop_") + name);
  }

  static std::optional<engine::ui::UiElement> Find(const std::string& path) {
    for (const engine::ui::UiElement& e : engine::ui::UiTree::Collect()) {
      if (e.interactable && engine::ui::UiTree::PathEndsWith(e.path, path)) return e;
    }
    return std::nullopt;
  }

  // A finger on the named element, as the player's would be.
  static void TapOn(const std::string& path) {
    const auto element = Find(path);
    ASSERT_TRUE(element) << path;
    engine::VirtualFinger finger;
    finger.Down(element->centre);
    Frames(1);
    finger.Up(element->centre);
    Frames(1);
  }

  Color At(engine::Vector2 pixel) const {
    return frame.GetPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  }

  // Pixels of a rect (rendered pixels, y up) close to a colour.
  float ShareNear(const engine::Rect& r, Color c, float tolerance = 0.08f) const {
    int near = 0, all = 0;
    for (float y = r.yMin(); y < r.yMax(); y += 3) {
      for (float x = r.xMin(); x < r.xMax(); x += 3) {
        const Color p = At({x, y});
        ++all;
        if (std::abs(p.r - c.r) < tolerance && std::abs(p.g - c.g) < tolerance &&
            std::abs(p.b - c.b) < tolerance)
          ++near;
      }
    }
    return all ? static_cast<float>(near) / static_cast<float>(all) : 0;
  }

  engine::Texture frame;
};

TEST_F(ShopScreenshotTest, TheCoverOffersTheShopWhichSellsSkinsTheRacerThenWears) {
  engine::KeyValueStore::SetInt("MoneyManager_Money_Crown", 12);
  engine::KeyValueStore::SetInt("MoneyManager_Money_Initialized_Crown", 1);
  engine::KeyValueStore::SetInt("LockActivator_Unlocked_Skipper", 1);
  engine::KeyValueStore::SetInt("LockedBlock_BallSpent_Berry", 12);
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  Frames(30);
  Shoot("cover");
  const auto badge = Find("ShopButton");
  ASSERT_TRUE(badge);
  EXPECT_GT(ShareNear(badge->rect, Look::coverPrompt), 0.3f) << "the yellow shop button";
  // 12 crowns pay for Minty (10): the badge is lit.
  std::optional<engine::ui::UiElement> lit;
  for (const auto& e : engine::ui::UiTree::Collect()) {
    if (engine::ui::UiTree::PathEndsWith(e.path, "ShopButton/Badge")) lit = e;
  }
  ASSERT_TRUE(lit) << "no badge";
  EXPECT_GT(ShareNear(lit->rect, Color(0.92f, 0.16f, 0.22f, 1), 0.12f), 0.4f);

  TapOn("Cover/ShopButton");
  Frames(30);
  Shoot("open");
  ASSERT_TRUE(Find("Shop/Panel/CloseButton")) << "the shop did not open";
  const auto sunny = Find("Content/Sunny");
  const auto skipper = Find("Content/Skipper");
  const auto minty = Find("Content/Minty/Lock/Block");
  ASSERT_TRUE(sunny && skipper && minty);
  EXPECT_FALSE(Find("Content/Skipper/Lock/Block")) << "a bought skin shows no block";
  EXPECT_FALSE(Find("Content/Minty")) << "a locked skin's button is under its block";
  EXPECT_GT(ShareNear(skipper->rect, Color(0.93f, 0.95f, 1.0f, 1)), 0.4f) << "a light card";
  EXPECT_LT(ShareNear(minty->rect, Color(0.93f, 0.95f, 1.0f, 1)), 0.1f) << "a coloured block";
  // The worn skin's card is scrolled into view with its rim whole.
  std::optional<engine::ui::UiElement> rim, view;
  for (const engine::ui::UiElement& e : engine::ui::UiTree::Collect()) {
    if (e.visible && engine::ui::UiTree::PathEndsWith(e.path, "Content/Sunny/Selected")) rim = e;
    if (engine::ui::UiTree::PathEndsWith(e.path, "Shop/Panel/List")) view = e;
  }
  ASSERT_TRUE(rim && view);
  EXPECT_LE(rim->rect.yMax(), view->rect.yMax() + 0.5f) << "the worn card's rim is cut off";
  EXPECT_GE(rim->rect.yMin(), view->rect.yMin() - 0.5f);
  // Each figure wears its skin's colours (the body in its main colour).
  for (const auto& [card, main] : {std::pair{"Sunny", Color(0.95f, 0.45f, 0.15f, 1)},
                                   std::pair{"Skipper", Color(0.20f, 0.50f, 0.95f, 1)}}) {
    std::optional<engine::ui::UiElement> body;
    const std::string path = std::string("Content/") + card + "/Icon/Icon_" + card + "/Body";
    for (const engine::ui::UiElement& e : engine::ui::UiTree::Collect()) {
      if (e.visible && engine::ui::UiTree::PathEndsWith(e.path, path)) body = e;
    }
    ASSERT_TRUE(body) << card;
    EXPECT_GT(ShareNear(body->rect, main), 0.1f) << card << "'s figure";
  }

  const auto block = Find("Content/Minty/Lock/Block");
  for (int i = 0; i < 10; ++i) TapOn("Content/Minty/Lock/Block");
  // The block bursts over the card it leaves before the purchase reloads
  // the scene.
  Frames(6);
  Shoot("break");
  ASSERT_TRUE(Find("Shop/Panel/CloseButton")) << "the shop went before the break was seen";
  std::optional<engine::ui::UiElement> burst;
  for (const engine::ui::UiElement& e : engine::ui::UiTree::Collect()) {
    if (e.visible && engine::ui::UiTree::PathEndsWith(e.path, "BlockBurst")) burst = e;
  }
  ASSERT_TRUE(burst) << "the block's burst";
  EXPECT_NEAR(burst->centre.x, block->centre.x, 2);
  EXPECT_NEAR(burst->centre.y, block->centre.y, 2);
  // The purchase reloads the scene; a tap then starts the race.
  Frames(40);
  Tap();
  Frames(90);
  Shoot("race");
  Stepdash::PlayerManager* players = Stepdash::PlayerManager::Instance();
  ASSERT_NE(players, nullptr);
  const Stepdash::Character* racer = players->MainPlayer()->character.Get();
  ASSERT_NE(racer, nullptr);
  EXPECT_EQ(racer->colors->TrailColor(), Color(0.45f, 1.00f, 0.70f)) << "Minty's trail";
  EXPECT_EQ(engine::KeyValueStore::GetInt("MoneyManager_Money_Crown"), 2);
}

}  // namespace
}  // namespace game_flow_test
