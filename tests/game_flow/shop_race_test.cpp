#include <gtest/gtest.h>

#include <optional>
#include <string>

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

  static std::optional<engine::ui::UiElement> Element(const std::string& path) {
    for (const engine::ui::UiElement& e : engine::ui::UiTree::Collect()) {
      if (engine::ui::UiTree::PathEndsWith(e.path, path)) return e;
    }
    return std::nullopt;
  }

  static void OpenShop(bool open) {
    GameFramework::ShopManager::Instance()->OpenShop(scenes::kSkinShopName, open);
    Frames(20);
  }
};

TEST_F(ShopRaceTest, TheShopOpensOnTheWornSkinAndNeverOverARunningRace) {
  engine::KeyValueStore::SetInt("LockActivator_Unlocked_Frost", 1);
  engine::KeyValueStore::SetString("CharacterSkinRestorer_SelectedSkin", "Frost");
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  Frames(2);
  const auto* id =
      VorAvod::SkinManager::Instance()->GetSkin(0)->GetSkinItem<VorAvod::SkinItem_StringBase>(
          "NameID");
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
  GameFramework::GameScreenButton::Instance()->OnPointerDown();
  GameFramework::GameScreenButton::Instance()->OnPointerUp();
  ASSERT_TRUE(GameFramework::Game::Instance()->IsGameStarted());
  OpenShop(true);
  EXPECT_FALSE(Element("Screens/Shop")) << "no shop over a running race";
}

}  // namespace
}  // namespace game_flow_test
