// The race scene's shop is heard: a paying tap on a locked block pops with
// its tap sound, a tap on an empty wallet is silent, and the shop's buttons
// click.

#include <gtest/gtest.h>

#include <vector>

#include "economy/money_manager.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "game_flow/level_manager.h"
#include "game_flow/shop_manager.h"
#include "scenes/race_scene.h"
#include "scenes/shop_setup.h"
#include "skins/locked_block.h"
#include "support/engine_fixture.h"

namespace {

using GameFramework::SimpleGame::LevelManager;

class ShopSoundsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::KeyValueStore::Open(":memory:");
    LevelManager::ResetOverrides();
    LevelManager::reseedOverride = 2;
    scenes::RegisterRaceScene();
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    Frames(2);
    GameFramework::ShopManager::Instance()->OpenShop(scenes::kSkinShopName);
    Frames(20);
  }
  void TearDown() override {
    EngineTest::TearDown();
    LevelManager::ResetOverrides();
    engine::KeyValueStore::Close();
  }

  static int64_t OneShots() { return engine::Audio::mixer().stats().oneShotsStarted; }

  // One-shots started by `what` and the frames after it.
  template <class What>
  static int64_t SoundsOf(What what) {
    const int64_t before = OneShots();
    what();
    Frames(5);
    return OneShots() - before;
  }

  // The first block still locked, shown in the open shop.
  static Stepdash::LockedBlock* ALockedBlock() {
    std::vector<Stepdash::LockedBlock*> blocks;
    engine::FindObjectsOfType(blocks);
    for (Stepdash::LockedBlock* block : blocks) {
      if (block->isActiveAndEnabled() && block->Value() >= 2) return block;
    }
    return nullptr;
  }
};

TEST_F(ShopSoundsTest, PayingTapsPopAnEmptyWalletIsSilentAndButtonsClick) {
  Stepdash::LockedBlock* block = ALockedBlock();
  ASSERT_NE(block, nullptr);
  auto* money = VodUduzi::MoneyManager::Instance();
  ASSERT_NE(money, nullptr);
  money->SetMoney("Crown", 0);
  EXPECT_EQ(SoundsOf([&] { block->Hit({200, 400}); }), 0) << "an empty wallet pays nothing";

  money->SetMoney("Crown", block->Value());
  while (block->Value() > 1) {
    ASSERT_EQ(SoundsOf([&] { block->Hit({200, 400}); }), 1) << "a paying tap pops";
  }

  std::vector<engine::ui::Button*> buttons;
  engine::FindObjectsOfType(buttons);
  engine::ui::Button* close = nullptr;
  for (engine::ui::Button* b : buttons) {
    if (b->gameObject()->name() == "CloseButton") close = b;
  }
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(SoundsOf([&] { close->Press(); }), 1) << "the close button clicks";
}

}  // namespace
