/*
 * Tries the skin shop inside the loaded race scene. Tap values and effects are asked of
 * SkinShopManager directly, while the state of the screen is read from the collected interface
 * tree. Overrides and stored values are written before the scene is loaded, because the scene
 * takes them up as it starts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_tree.h"
#include "game_flow/game.h"
#include "game_flow/game_screen_button.h"
#include "game_flow/level_manager.h"
#include "game_flow/shop_manager.h"
#include "game_flow_fixture.h"
#include "scenes/race_scene.h"
#include "scenes/shop_setup.h"
#include "skins/skin.h"
#include "skins/skin_item.h"
#include "skins/skin_manager.h"
#include "skins/skin_shop_manager.h"

namespace game_flow_test {
namespace {

// The shop in the headless race scene, looked at through the interface tree.
class ShopRaceTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    scenes::RegisterRaceScene();
    GameFramework::SimpleGame::LevelManager::reseedOverride = 1;
  }

  // Returns the first element whose path ends with the given one. A closed shop is not in the tree
  // at all, so the tests take an empty result to mean closed.
  static std::optional<engine::ui::UiElement> Element(const std::string& path) {
    for (const engine::ui::UiElement& e : engine::ui::UiTree::Collect()) {
      if (engine::ui::UiTree::PathEndsWith(e.path, path)) return e;
    }
    return std::nullopt;
  }

  static void OpenShop(bool open) {
    GameFramework::ShopManager::Instance()->OpenShop(scenes::kSkinShopName, open);
    // Gives the shop time to switch and its list time to scroll before the tree is read.
    Frames(20);
  }
};

TEST_F(ShopRaceTest, EachWalletPaysItsOwnTapAndPopsItsOwnPicture) {
  GameFramework::SimpleGame::LevelManager::levelOverride = 2;
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  Frames(2);
  Stepdash::SkinShopManager* shop = Stepdash::SkinShopManager::Instance();
  ASSERT_NE(shop, nullptr);
  struct Case {
    const char* wallet;
    int perTap;
    const char* pop;
  };
  engine::ScopedLogCapture log;
  for (const Case& c :
       {Case{"Crown", 1, "CrownPop"}, Case{"Coin", 5, "CoinPop"}, Case{"Gem", 5, "GemPop"}}) {
    SCOPED_TRACE(c.wallet);
    EXPECT_EQ(shop->GetUnlockClickValue(c.wallet), c.perTap);
    engine::GameObject* hit = shop->SpawnUnlockClickFx_Hit(c.wallet, {100, 100});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), c.pop);
    // The picture for a hit differs by wallet, but the closing burst has the same name for all
    // three.
    engine::GameObject* burst = shop->SpawnUnlockClickFx_Kill(c.wallet, {100, 100});
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->name(), "BlockBurst");
  }
  // The capture began before the first call, so one check covers all three wallets.
  EXPECT_FALSE(log.Contains("no effect for wallet"));
}

TEST_F(ShopRaceTest, TheShopOpensOnTheWornSkinAndNeverOverARunningRace) {
  // The unlock and the choice are both stored before the load, so the scene finds Frost already
  // owned and selected.
  engine::KeyValueStore::SetInt("LockActivator_Unlocked_Frost", 1);
  engine::KeyValueStore::SetString("CharacterSkinRestorer_SelectedSkin", "Frost");
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  Frames(2);
  const auto* id =
      VorAvod::SkinManager::Instance()->GetSkin(0)->GetSkinItem<VorAvod::SkinItem_StringBase>(
          "NameID");
  // The scroll position checked below means something only if Frost really is the worn skin.
  ASSERT_EQ(id->GetString(0, 1), "Frost");

  OpenShop(true);
  // The last card is worn: the list has scrolled down to it.
  const auto frost = Element("Content/Frost");
  ASSERT_TRUE(frost);
  EXPECT_TRUE(frost->visible);
  EXPECT_TRUE(frost->interactable);
  EXPECT_TRUE(Element("Content/Frost/Selected")->visible);
  EXPECT_FALSE(Element("Content/Sunny")->visible) << "the top of the list is scrolled away";

  OpenShop(false);
  EXPECT_FALSE(Element("Screens/Shop")) << "closed";
  // A press and its release on the game screen start the race, through the button and not by a
  // call to GameStart.
  GameFramework::GameScreenButton::Instance()->OnPointerDown();
  GameFramework::GameScreenButton::Instance()->OnPointerUp();
  // Stops the test if the race has not started, since the shop staying closed would then prove
  // nothing.
  ASSERT_TRUE(GameFramework::Game::Instance()->IsGameStarted());
  OpenShop(true);
  EXPECT_FALSE(Element("Screens/Shop")) << "no shop over a running race";
}

}  // namespace
}  // namespace game_flow_test
