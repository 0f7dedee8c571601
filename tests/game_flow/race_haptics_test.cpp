#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/character_input.h"
#include "characters/character_model.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/key_value_store.h"
#include "game_flow/game.h"
#include "game_flow/level_manager.h"
#include "presentation/collision_haptic_feedback.h"
#include "scenes/race_scene.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "support/disk_store_fixture.h"

namespace game_flow_test {
namespace {

using GameFramework::SimpleGame::LevelManager;

// The real race on a store of its own: the player's figure runs straight
// ahead down level 3 until it falls off, knocking its hips and head on the
// steps on the way.
class RaceHapticsTest : public testing_support::DiskStoreTest {
 protected:
  void TearDown() override {
    DiskStoreTest::TearDown();
    LevelManager::ResetOverrides();
  }

  struct Felt {
    int playerKnocks = 0;  // the player's figure met a step or a ball
    int playerPulses = 0;  // ... and the phone vibrated for it
  };

  static Felt Race(bool vibrationOn) {
    testing_support::ResetEngine();
    LevelManager::ResetOverrides();
    scenes::RegisterRaceScene();
    engine::KeyValueStore::SetInt("HapticFeedbackUserEnable", vibrationOn ? 1 : 0);
    LevelManager::levelOverride = 3;
    LevelManager::reseedOverride = 1;
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    Frames(1);
    Stepdash::Player* main = Stepdash::PlayerManager::Instance()->MainPlayer();
    // The figure names its knocks in the log, felt or not.
    for (const auto& feedback : main->character->model->collisionHapticFeedbacks)
      feedback->debug_logTriggerFeedback = true;
    engine::ScopedLogCapture log;
    GameFramework::Game::Instance()->GameStart();
    Stepdash::Character_Input* input = main->character->input.Get();
    for (int frame = 0; frame < 250 && !GameFramework::Game::Instance()->IsGameOver(); ++frame) {
      input->stick = {0, 1};
      input->hasBeenUsed = true;
      Frames(1);
    }
    EXPECT_TRUE(GameFramework::Game::Instance()->IsGameOver()) << "the run ends off the stairs";
    Felt felt;
    const std::vector<engine::CaptureLogSink::Line> lines = log.sink().Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].message.find("CollisionHapticFeedback : TryTriggerFeedback") ==
          std::string::npos)
        continue;
      ++felt.playerKnocks;
      if (i + 2 < lines.size() && lines[i + 1].message.find("TriggerHapticFeedback : ") == 0 &&
          lines[i + 2].message.find("Vibration : Play : ") == 0)
        ++felt.playerPulses;
    }
    return felt;
  }
};

TEST_F(RaceHapticsTest, ThePlayersFigureVibratesOnItsKnocksOnlyWhileTheSwitchIsOn) {
  const Felt on = Race(true);
  EXPECT_GT(on.playerKnocks, 0) << "the figure knocks its hips or head on the steps";
  EXPECT_EQ(on.playerPulses, on.playerKnocks) << "each knock vibrates the phone";
  const Felt off = Race(false);
  EXPECT_GT(off.playerKnocks, 0) << "the same knocks";
  EXPECT_EQ(off.playerPulses, 0) << "but the player switched vibration off";
}

}  // namespace
}  // namespace game_flow_test
