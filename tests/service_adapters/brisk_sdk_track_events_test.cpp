#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character.h"
#include "course/step.h"
#include "engine/core/scene.h"
#include "game_flow/game.h"
#include "game_flow/level_manager.h"
#include "game_flow/score_manager.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/sdk_fixture.h"
#include "scenes/race_scene.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace {

using Brisk::BriskSDK;
using GameFramework::Game;
using GameFramework::SimpleGame::LevelManager;
using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

// The real race scene with its SDK over the service stand-ins: what the
// analytics service hears of each game.
class BriskSDKTrackEventsTest : public sdk_testing::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    LevelManager::ResetOverrides();
    LevelManager::reseedOverride = 3;
    scenes::RegisterRaceScene();
  }
  void TearDown() override {
    SdkTest::TearDown();
    LevelManager::ResetOverrides();
  }

  void LoadAndStart(bool leveling = true) {
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    // LevelManager comes with the scene, so leveling is switched off after the load, and it has to
    // be off before GameStart leads to the first event with a level.
    if (!leveling) LevelManager::Instance()->leveling = false;
    Step(2);
    Game::Instance()->GameStart();
    Step(10);
  }

  // The game events analytics received, with their properties.
  std::vector<Json> GameEvents() const {
    std::vector<Json> events;
    for (auto& line : Calls("analytics", "logEvent")) {
      const std::string name = line["name"];
      // rfind with position 0 is a prefix test: game_end stays, skip goes. The order of the
      // recorded calls is kept.
      if (name.rfind("game_", 0) == 0) events.push_back(line);
    }
    return events;
  }
  Names GameEventNames() const {
    Names names;
    for (const Json& e : GameEvents()) names.push_back(e["name"]);
    return names;
  }
};

TEST_F(BriskSDKTrackEventsTest, ACompletedLevelIsOneGameOfItsLevelAndTheNextGameIsTheNextLevel) {
  LevelManager::SetLevel(4);
  LoadAndStart();
  Game::Instance()->LevelCompleted();
  Step(3);
  // A game with a level sends its events twice, plain and with the level in the name: two at the
  // start and four at the end, which puts game_end at index 2.
  EXPECT_EQ(GameEventNames(),
            (Names{"game_start", "game_start_level_4", "game_end", "game_end_success",
                   "game_end_level_4", "game_end_success_level_4"}));
  const auto events = GameEvents();
  EXPECT_EQ(events[0]["properties"]["level"], "4");
  EXPECT_EQ(events[2]["properties"]["success"], "True");
  EXPECT_EQ(events[2]["properties"]["level"], "4");
  EXPECT_EQ(BriskSDK::GamesCount(), 1);

  Game::Instance()->Restart();
  Step(2);
  Game::Instance()->GameStart();
  Step(2);
  const Names names = GameEventNames();
  // The list still holds the first game's six events, so only the last two belong to the new game.
  EXPECT_EQ(Names(names.end() - 2, names.end()), (Names{"game_start", "game_start_level_5"}));
  // Still 1: a game is counted when it ends, not when it starts.
  EXPECT_EQ(BriskSDK::GamesCount(), 1);
}

// Without levels a game reports level -1, sends no level events, and a
// confirmed game over (here a fall with no continue on offer) is a finished game.
TEST_F(BriskSDKTrackEventsTest, AGameWithoutLevelsReportsLevelMinusOneAndCountsItsGameOver) {
  // No rewarded video to offer a continue with.
  Script({{"mediation", {{"rewarded", {{"fill", false}}}}}});
  LoadAndStart(false);
  Stepdash::PlayerManager::Instance()->MainPlayer()->character->Kill();
  Step(5);
  // Three events instead of six, so game_end is at index 1 here.
  EXPECT_EQ(GameEventNames(), (Names{"game_start", "game_end", "game_end_success"}));
  const auto events = GameEvents();
  EXPECT_EQ(events[0]["properties"]["level"], "-1");
  EXPECT_EQ(events[1]["properties"]["level"], "-1");
  EXPECT_EQ(events[1]["properties"]["success"], "True");
  EXPECT_EQ(BriskSDK::GamesCount(), 1);
}

// The game's end carries the play's score, which also becomes the SDK's best.
TEST_F(BriskSDKTrackEventsTest, TheGameEndCarriesTheScoreManagersScore) {
  LevelManager::SetLevel(3);
  LoadAndStart();
  auto* scores = GameFramework::SimpleGame::ScoreManager::Instance();
  ASSERT_NE(scores, nullptr);
  scores->AddScore(7);
  Game::Instance()->LevelCompleted();
  Step(3);
  const auto events = GameEvents();
  // Size and name are asserted before the properties are read, because indexing past the end of a
  // vector is undefined.
  ASSERT_GE(events.size(), 3u);
  ASSERT_EQ(events[2]["name"], "game_end");
  EXPECT_EQ(events[2]["properties"]["score"], "7");
  EXPECT_EQ(BriskSDK::BestScore(), 7);
}

TEST_F(BriskSDKTrackEventsTest, ASkippedLevelSendsSkipAndItsCompletionEndsTheGame) {
  LevelManager::SetLevel(2);
  LoadAndStart();
  Game::Instance()->SkipCurrentLevel();
  Step(3);
  // All event names are taken here, because GameEvents would drop skip for its missing game_
  // prefix.
  const Names all = EventNames("analytics");
  ASSERT_NE(std::find(all.begin(), all.end(), "skip"), all.end());
  EXPECT_LT(std::find(all.begin(), all.end(), "skip") - all.begin(),
            std::find(all.begin(), all.end(), "game_end") - all.begin());
  EXPECT_EQ(std::count(all.begin(), all.end(), "game_end_success_level_2"), 1);
  EXPECT_EQ(BriskSDK::GamesCount(), 1);
}

}  // namespace
