// The race scene's shop is heard: a paying tap on a locked block pops with
// its tap sound, a tap on an empty wallet is silent, and the shop's buttons
// click.

#include <gtest/gtest.h>

#include <string>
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
#include "skins/skin_selector.h"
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

// The tap that pays a skin off breaks its block and puts the skin on, which
// restarts the play; the burst and its sound play out first, then the
// scene reloads with the racer wearing the skin.
TEST_F(ShopSoundsTest, TheTapThatBuysASkinBreaksTheBlockAudiblyBeforeThePlayRestarts) {
  Stepdash::LockedBlock* block = ALockedBlock();
  ASSERT_NE(block, nullptr);
  VodUduzi::MoneyManager::Instance()->SetMoney("Crown", block->Value());
  while (block->Value() > 1) block->Hit({200, 400});
  Frames(30);
  const engine::Ref<Stepdash::LockedBlock> bought(block);
  const std::string skin = block->skinSelector.Get()->gameObject()->name();

  const int64_t before = OneShots();
  block->Hit({200, 400});
  int framesBeforeTheRestart = 0;
  int64_t soundsBeforeTheRestart = 0;
  for (; bought.Get() && framesBeforeTheRestart < 200; ++framesBeforeTheRestart) {
    soundsBeforeTheRestart = OneShots() - before;
    Frames(1);
  }
  ASSERT_EQ(bought.Get(), nullptr) << "the purchase restarts the play";
  EXPECT_EQ(soundsBeforeTheRestart, 2) << "the tap's pop and the block's break";
  // The break lasts half a second (frames of 0.02 s): it is seen whole.
  EXPECT_GE(framesBeforeTheRestart, 25);
  EXPECT_LE(framesBeforeTheRestart, 30);
  Frames(2);
  bool worn = false;
  std::vector<VorAvod::SkinSelector*> selectors;
  engine::FindObjectsOfType(selectors);
  for (const VorAvod::SkinSelector* selector : selectors)
    if (selector->gameObject()->name() == skin) worn = selector->SkinSelected();
  EXPECT_TRUE(worn) << skin << " is worn after the restart";
}

}  // namespace
