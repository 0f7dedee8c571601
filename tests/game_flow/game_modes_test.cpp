/*
 * Covers game modes and the score kept for each of them. A mode set on GameModeManager decides the
 * key of the best score, which objects are active, which toggle is on and whether the game
 * reloads, while a skin item decides whether a best score is saved at all. Most checks follow a
 * change straight away, without running a frame, because the parts react to events inside the
 * call. Reloads and starts are counted through a Recorder labelled "r", whose hooks go to the
 * shared journal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game_flow/active_on_game_mode.h"
#include "game_flow/game.h"
#include "game_flow/game_mode_manager.h"
#include "game_flow/game_screen_button.h"
#include "game_flow/score_counter.h"
#include "game_flow/score_manager.h"
#include "game_flow/select_mode_radio_button.h"
#include "game_flow_fixture.h"
#include "skins/score_skins.h"
#include "skins/skin.h"
#include "skins/skin_item.h"
#include "skins/skin_manager.h"

namespace game_flow_test {
namespace {

using GameFramework::EGameRestartMode;
using GameFramework::EGameState;
using GameFramework::Game;
using GameFramework::SimpleGame::ScoreManager;
using GameFramework::SimpleGame::ScoreManager_GameMode;
using UniGameMode::GameModeManager;

class GameModesTest : public GameFlowTest {
 protected:
  static GameModeManager* MakeModes() {
    return engine::GameObject::Create("GameModeManager")->AddComponent<GameModeManager>();
  }

  // Counts only the hooks of the recorder labelled "r". A test that has not made that recorder
  // gets 0, whatever the game did.
  static int Count(const std::string& hook) {
    const auto hooks = HooksOf("r");
    return static_cast<int>(std::count(hooks.begin(), hooks.end(), hook));
  }
};

// The cases of a score write against a stored best.
struct ScoreWrite {
  const char* name;
  int storedBest;  // -1: nothing stored (a new player)
  bool saveBestScore;
  int score;
  int bestAfter;
  bool beaten;
};

class ScoreWriteTest : public GameModesTest, public ::testing::WithParamInterface<ScoreWrite> {};

TEST_P(ScoreWriteTest, OnlyAHigherScoreWithSavingOnBecomesTheBest) {
  const ScoreWrite& c = GetParam();
  // Stored before the score manager is made. For a new player the key is left absent, which is not
  // the same as a stored 0.
  if (c.storedBest >= 0) engine::KeyValueStore::SetInt("BestScore", c.storedBest);
  MakeGame();
  auto* scores = engine::GameObject::Create("Score")->AddComponent<ScoreManager>();
  scores->saveBestScore = c.saveBestScore;
  int bestChanges = 0;
  int scoreChanges = 0;
  // Both subscriptions are declared after the counters they capture by reference, so they are
  // destroyed before them.
  engine::Subscription a(ScoreManager::onBestScoreChange, [&] { ++bestChanges; });
  engine::Subscription b(ScoreManager::onScoreChange, [&] { ++scoreChanges; });

  scores->SetScore(c.score);

  EXPECT_EQ(scores->Score(), c.score);
  EXPECT_EQ(scores->BestScore(), c.bestAfter);
  EXPECT_EQ(scores->HighScoreBeaten(), c.beaten);
  // The best score is announced only when it is beaten, but the score is announced once for each
  // of these writes, also when a new player scores 0.
  EXPECT_EQ(bestChanges, c.beaten ? 1 : 0);
  EXPECT_EQ(scoreChanges, 1);
}

// The comparison is strict: 5 against a stored 5 beats nothing, while 6 does. With saving off even
// 100 leaves the best at 5 and raises no record flag. A new player's best counts as 0, so a score
// of 0 is no record and 1 is.
INSTANTIATE_TEST_SUITE_P(Cases, ScoreWriteTest,
                         ::testing::Values(ScoreWrite{"EqualToTheBest", 5, true, 5, 5, false},
                                           ScoreWrite{"AboveTheBest", 5, true, 6, 6, true},
                                           ScoreWrite{"SavingOff", 5, false, 100, 5, false},
                                           ScoreWrite{"NewPlayerScoresZero", -1, true, 0, 0, false},
                                           ScoreWrite{"NewPlayerScoresOne", -1, true, 1, 1, true}),
                         [](const ::testing::TestParamInfo<ScoreWrite>& param) {
                           // The name becomes part of the test's name, so it may hold only letters
                           // and digits and must differ between the cases.
                           return std::string(param.param.name);
                         });

TEST_F(GameModesTest, TheSkinSwitchesBestScoreSavingAndAMissingItemLeavesItOn) {
  engine::KeyValueStore::SetInt("BestScore", 5);
  MakeGame();
  auto* skins = engine::GameObject::Create("SkinManager")->AddComponent<VorAvod::SkinManager>();
  // Three slots make index 2 valid, the slot all the mode skins below are put into.
  skins->skins.resize(3);
  const auto modeSkin = [](const char* name, std::optional<bool> save) {
    auto* skin = engine::GameObject::Create(name)->AddComponent<VorAvod::Skin>();
    // An empty optional builds a skin without the item, a separate case from an item whose value
    // is false.
    if (save) {
      auto* item = skin->gameObject()->AddComponent<VorAvod::SkinItem_Bool>();
      item->skinItemName = "SaveBestScore";
      item->value = *save;
    }
    return skin;
  };
  VorAvod::Skin* practice = modeSkin("Practice", false);
  VorAvod::Skin* ranked = modeSkin("Ranked", true);
  VorAvod::Skin* bare = modeSkin("Bare", std::nullopt);
  skins->SetSkin(2, practice);
  engine::GameObject* object = engine::GameObject::Create("Score");
  auto* scores = object->AddComponent<ScoreManager_GameMode>();
  object->AddComponent<Stepdash::SkinItemApplicator_Score_SaveBestScore>()->skinItemName =
      "SaveBestScore";
  // The practice skin was set before the applicator existed, so this covers the value picked up at
  // the start. The later skins cover the change while running.
  Frames(1);
  EXPECT_FALSE(scores->saveBestScore);
  scores->SetScore(9);
  EXPECT_EQ(scores->BestScore(), 5) << "a practice play sets no best";

  skins->SetSkin(2, ranked);
  EXPECT_TRUE(scores->saveBestScore) << "at once, on the change of skin";
  scores->SetScore(9);
  EXPECT_EQ(scores->BestScore(), 9);

  // Saving is switched off first so that the bare skin has something to leave untouched. Had it
  // been on, a wrong reset to on would go unnoticed.
  skins->SetSkin(2, practice);
  engine::ScopedLogCapture log;
  skins->SetSkin(2, bare);
  EXPECT_TRUE(log.Contains("SaveBestScore"));
  EXPECT_FALSE(scores->saveBestScore) << "a skin without the item changes nothing";
}

TEST_F(GameModesTest, EveryLoadPutsTheScoreBackToZeroAndClearsTheRecordFlag) {
  Game* game = MakeGame();
  game->restartMode = EGameRestartMode::ManagedRestart;
  auto* scores = engine::GameObject::Create("Score")->AddComponent<ScoreManager>();
  game->CallFirstLoadGame();
  scores->AddScore(7);
  ASSERT_TRUE(scores->HighScoreBeaten());
  // Starts at -1, so a 0 seen later can only have come from the event raised by the restart.
  int shown = -1;
  engine::Subscription s(ScoreManager::onScoreChange, [&] { shown = scores->Score(); });
  game->Restart();
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(scores->HighScoreBeaten());
  // The load clears the score and the record flag but not the best, which stays at the 7 just
  // reached.
  EXPECT_EQ(scores->BestScore(), 7);
}

TEST_F(GameModesTest, BestScoreKeyFollowsTheModeAndTheDisplaysRefreshAtTheSwitch) {
  engine::KeyValueStore::SetInt("BestScore", 3);
  engine::KeyValueStore::SetInt("BestScore_Solo", 12);
  GameModeManager* modes = MakeModes();
  MakeGame();
  auto* scores = engine::GameObject::Create("Score")->AddComponent<ScoreManager_GameMode>();
  engine::GameObject* label = engine::GameObject::Create("Best");
  auto* counter = label->AddComponent<GameFramework::SimpleGame::BestScoreCounter>();
  counter->textComponent = label->AddComponent<engine::ui::Text>();
  Frames(1);

  EXPECT_EQ(modes->GameMode(), "Classic");
  EXPECT_EQ(scores->BestScoreSaveKey(), "BestScore");
  EXPECT_EQ(counter->textComponent->text, "3");

  modes->SetGameMode("Solo");
  EXPECT_EQ(scores->BestScoreSaveKey(), "BestScore_Solo");
  // No frame has run since the switch, so the display must refresh on the change of mode itself.
  EXPECT_EQ(counter->textComponent->text, "12");
  scores->SetScore(20);
  EXPECT_EQ(engine::KeyValueStore::GetInt("BestScore_Solo"), 20);
  // The new best of 20 goes to Solo's key alone, and Classic keeps its 3.
  EXPECT_EQ(engine::KeyValueStore::GetInt("BestScore"), 3);
}

TEST_F(GameModesTest, ANewPlayerSeesNoBestScoreRoot) {
  MakeGame();
  engine::GameObject::Create("Score")->AddComponent<ScoreManager_GameMode>();
  engine::GameObject* root = engine::GameObject::Create("BestScoreRoot");
  engine::GameObject::Create("Switch")
      ->AddComponent<GameFramework::SimpleGame::ActivateOnlyWhenHaveABestScore>()
      ->activationRoot = root;
  // The fixture opens a new store for each test, so there is no best score to find when the switch
  // component starts.
  Frames(1);
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(GameModesTest, OnlyARealChangeOfModeIsAnnounced) {
  GameModeManager* modes = MakeModes();
  int changes = 0;
  engine::Subscription s(GameModeManager::onGameModeChange, [&] { ++changes; });
  // The manager starts in Classic, so choosing it again is no change. Below, the first Solo is
  // announced and the second is not.
  modes->SetGameMode("Classic");
  EXPECT_EQ(changes, 0);
  modes->SetGameMode("Solo");
  modes->SetGameMode("Solo");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(modes->IsDefaultGameMode());
}

// After a scene reload the new manager starts in the mode in effect, so the
// mode the skin sets again while the scene starts is no change.
TEST_F(GameModesTest, ANewManagerStartsFromTheModeOfThisProcess) {
  MakeModes()->SetGameMode("Solo");
  engine::SceneManager::Register("Empty", [] {});
  // Loading an empty scene takes the first manager away, so the mode can reach the next one only
  // through state that outlives the scene.
  engine::SceneManager::LoadSceneImmediate("Empty");
  int changes = 0;
  engine::Subscription s(GameModeManager::onGameModeChange, [&] { ++changes; });
  GameModeManager* next = MakeModes();
  EXPECT_EQ(next->GameMode(), "Solo");
  // Reset so that only the explicit call below is counted, whatever making the new manager may
  // have announced.
  changes = 0;
  next->SetGameMode("Solo");
  EXPECT_EQ(changes, 0);
}

// The object is expected on exactly when "the mode is listed" equals active. With only Classic
// listed and active false, Solo is not listed, so the object is on.
struct ActiveCase {
  const char* name;
  bool active;
  const char* mode;
  bool on;
};

class ActiveOnGameModeTest : public GameModesTest,
                             public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(ActiveOnGameModeTest, ListedModesSwitchTheObject) {
  const ActiveCase& c = GetParam();
  GameModeManager* modes = MakeModes();
  engine::GameObject* target = engine::GameObject::Create("Target");
  auto* rule = engine::GameObject::Create("Rule")->AddComponent<UniGameMode::ActiveOnGameMode>();
  rule->controlledObject = target;
  rule->gameModes = {"Classic"};
  rule->active = c.active;
  // The Classic cases depend on this call, because setting the mode already in effect raises no
  // event. The Solo cases are decided by the change that follows.
  rule->Apply();
  modes->SetGameMode(c.mode);
  EXPECT_EQ(target->activeSelf(), c.on);
}

INSTANTIATE_TEST_SUITE_P(Cases, ActiveOnGameModeTest,
                         ::testing::Values(ActiveCase{"ListedModeOn", true, "Classic", true},
                                           ActiveCase{"OtherModeOff", true, "Solo", false},
                                           ActiveCase{"ReversedListedModeOff", false, "Classic",
                                                      false},
                                           ActiveCase{"ReversedOtherModeOn", false, "Solo", true}),
                         [](const ::testing::TestParamInfo<ActiveCase>& param) {
                           return std::string(param.param.name);
                         });

// A mode restored from its skin while the scene starts must not restart the
// scene (which would restore it again, and restart again); once the first
// load is over, a change restarts once.
TEST_F(GameModesTest, RestartFollowsModeChangesOnlyAfterTheFirstLoad) {
  GameModeManager* modes = MakeModes();
  Game* game = MakeGame();
  game->restartMode = EGameRestartMode::ManagedRestart;
  MakeRecorder("r");
  engine::GameObject::Create("Restart")->AddComponent<UniGameMode::RestartOnGameModeChange>();

  // This change comes before the first load, so it must not cause a load of its own. The count of
  // 1 below is the first load alone.
  modes->SetGameMode("Solo");
  game->CallFirstLoadGame();
  EXPECT_EQ(Count("OnLoadGame"), 1);

  modes->SetGameMode("Classic");
  EXPECT_EQ(Count("OnLoadGame"), 2);
  modes->SetGameMode("Classic");
  // Choosing the same mode again is no change, so the count stays at the first load plus one
  // restart.
  EXPECT_EQ(Count("OnLoadGame"), 2);
}

// Two mode toggles in a radio group over a game screen button.
class ModeTogglesTest : public GameModesTest {
 protected:
  void SetUp() override {
    GameModesTest::SetUp();
    modes = MakeModes();
    game = MakeGame();
    game->restartMode = EGameRestartMode::ManagedRestart;
    MakeRecorder("r");
    engine::GameObject::Create("Screen")->AddComponent<GameFramework::GameScreenButton>();
    auto* group = engine::GameObject::Create("Modes")->AddComponent<engine::ui::ToggleGroup>();
    classic = MakeToggle("Classic", group);
    solo = MakeToggle("Solo", group);
    engine::GameObject::Create("Restart")->AddComponent<UniGameMode::RestartOnGameModeChange>();
    // Runs last, when the toggles and the restart rule exist. It puts one OnLoadGame into the
    // journal, so in the tests below a count of 1 means no restart and 2 means one. From here on a
    // change of mode restarts the game.
    game->CallFirstLoadGame();
  }

  static engine::ui::Toggle* MakeToggle(const char* mode, engine::ui::ToggleGroup* group) {
    engine::GameObject* go = engine::GameObject::Create(mode);
    // Inactive until the mode name, the group and the text are set, so the components wake with
    // their fields filled in.
    go->SetActive(false);
    auto* toggle = go->AddComponent<engine::ui::Toggle>();
    // Both toggles start off and silent, so one that is found on later was switched on by the
    // components under test.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetGroup(group);
    go->AddComponent<UniGameMode::SelectModeRadioButton>()->gameMode = mode;
    auto* font = go->AddComponent<UniGameMode::AdaptFontToToggleState>();
    font->textComponent = go->AddComponent<engine::ui::Text>();
    go->AddComponent<UniGameMode::TransmitClickToGameScreenButtonWhenClickAgain>();
    go->SetActive(true);
    return toggle;
  }

  // A tap as the interface delivers it: press, then click.
  static void Tap(engine::ui::Toggle* toggle) {
    engine::ui::PointerEventData data;
    engine::ui::ExecuteEvents::Execute<engine::ui::IPointerDownHandler>(
        toggle->gameObject(), [&](engine::ui::IPointerDownHandler& h) { h.OnPointerDown(data); });
    engine::ui::ExecuteEvents::Execute<engine::ui::IPointerClickHandler>(
        toggle->gameObject(), [&](engine::ui::IPointerClickHandler& h) { h.OnPointerClick(data); });
  }

  static engine::ui::FontStyle Style(engine::ui::Toggle* toggle) {
    return toggle->GetComponent<engine::ui::Text>()->fontStyle;
  }

  GameModeManager* modes = nullptr;
  Game* game = nullptr;
  engine::ui::Toggle* classic = nullptr;
  engine::ui::Toggle* solo = nullptr;
};

TEST_F(ModeTogglesTest, TheCurrentModesToggleIsOnAndBold) {
  EXPECT_TRUE(classic->isOn());
  EXPECT_FALSE(solo->isOn());
  EXPECT_EQ(Style(classic), engine::ui::FontStyle::Bold);
  EXPECT_EQ(Style(solo), engine::ui::FontStyle::Normal);
}

TEST_F(ModeTogglesTest, TappingAnotherModeSelectsItAndRestartsOnceWithoutStarting) {
  Tap(solo);
  EXPECT_EQ(modes->GameMode(), "Solo");
  EXPECT_TRUE(solo->isOn());
  EXPECT_FALSE(classic->isOn());
  EXPECT_EQ(Style(solo), engine::ui::FontStyle::Bold);
  EXPECT_EQ(Style(classic), engine::ui::FontStyle::Normal);
  // The first load and a single restart. A second restart, for instance from the other toggle
  // going off, would make it 3.
  EXPECT_EQ(Count("OnLoadGame"), 2);
  EXPECT_EQ(Count("OnGameStart"), 0);
}

TEST_F(ModeTogglesTest, TappingTheSelectedModeStartsThePlayWithoutARestart) {
  Tap(classic);
  EXPECT_EQ(game->State(), EGameState::Play);
  // Still only the first load: the tap went through to the game screen button and started the
  // play, and the mode did not change.
  EXPECT_EQ(Count("OnLoadGame"), 1);
  EXPECT_EQ(modes->GameMode(), "Classic");
}

// The press is passed on, never a release: an ended play is not restarted.
TEST_F(ModeTogglesTest, TappingTheSelectedModeAfterTheEndRestartsNothing) {
  game->GameStart();
  game->GameOver();
  // Half a second passes after the game over, so the tap does not fall into the same frame as the
  // end of the play.
  Frames(10, 0.05f);
  Tap(classic);
  EXPECT_EQ(game->State(), EGameState::GameOver);
  EXPECT_EQ(Count("OnLoadGame"), 1);
}

// On the first launch the mode comes back from its skin after the toggles
// were made: they follow it.
TEST_F(ModeTogglesTest, TogglesFollowAModeSetByCode) {
  modes->SetGameMode("Solo");
  // Checked without running a frame: the toggles must follow the mode inside the call that sets
  // it.
  EXPECT_TRUE(solo->isOn());
  EXPECT_FALSE(classic->isOn());
}

}  // namespace
}  // namespace game_flow_test
