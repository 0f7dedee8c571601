/*
 * Drives a Game through load, start, over, completion and restart, and checks what its behaviours
 * and the static events are told, and in which order. Recorders append each hook they receive to a
 * shared journal, from which HooksOf picks the entries of one label; registration counts and state
 * queries show what the Game itself kept. Actions attached to a recorder's hook let a test
 * interfere in the middle of a pass by creating, disabling, destroying, throwing or starting
 * another phase. Tests that build several games in a loop reset the engine for each, and clear the
 * journal wherever they read it.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game_flow/call_first_load_game.h"
#include "game_flow/game.h"
#include "game_flow_fixture.h"

using game_flow_test::GameFlowTest;
using game_flow_test::HooksOf;
using game_flow_test::journal;
using game_flow_test::Recorder;
using GameFramework::EGameRestartMode;
using GameFramework::EGameState;
using GameFramework::Game;
using Hooks = std::vector<std::string>;

namespace {

// Static events in the journal, so their place among the hooks shows.
class EventJournal {
 public:
  EventJournal() {
    Watch(Game::onLoadGame, "onLoadGame");
    Watch(Game::onGameStart, "onGameStart");
    Watch(Game::onGameOver, "onGameOver");
    Watch(Game::onLevelCompleted, "onLevelCompleted");
    Watch(Game::onLevelCompletedEnd, "onLevelCompletedEnd");
    Watch(Game::onGameStateChange, "onGameStateChange");
    Watch(Game::onSkipLevel, "onSkipLevel");
    // This event carries the reload flag, so it cannot go through Watch, which takes events
    // without arguments. The flag becomes part of the entry, letting a comparison tell a scene
    // reload from a managed restart.
    subscriptions_.emplace_back(Game::onLoadGameEnd, [](bool reload) {
      journal.push_back(reload ? "event:onLoadGameEnd(true)" : "event:onLoadGameEnd(false)");
    });
  }

 private:
  // The name is captured by value because the handler outlives this call, while the string
  // argument is a temporary built from a literal.
  void Watch(engine::Event<>& event, const std::string& name) {
    subscriptions_.emplace_back(event, [name] { journal.push_back("event:" + name); });
  }
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace

// Walks one Game through a whole round. The journal is cleared before each step, so each expected
// list holds that step's entries alone and also fails on an extra notice.
TEST_F(GameFlowTest, PhasesReachBehavioursInRegistrationOrderThenTheEvents) {
  engine::ScopedLogCapture log;
  Game* game = MakeGame();
  MakeRecorder("a");
  MakeRecorder("b");
  EventJournal events;
  // Creating the recorders has already journalled their OnAwake; dropping those entries lets the
  // first comparison begin at the load.
  journal.clear();

  game->CallFirstLoadGame();
  EXPECT_EQ(journal,
            (Hooks{"a:OnLoadGame", "b:OnLoadGame", "event:onLoadGame", "event:onGameStateChange"}));
  EXPECT_EQ(game->State(), EGameState::Cover);

  journal.clear();
  game->GameStart();
  game->GameStart();  // already started: ignored
  EXPECT_EQ(journal, (Hooks{"a:OnGameStart", "b:OnGameStart", "event:onGameStart",
                            "event:onGameStateChange"}));
  EXPECT_EQ(game->State(), EGameState::Play);

  journal.clear();
  // Skipping runs a full completion: its own event comes ahead of the behaviours' hooks, and
  // onLevelCompletedEnd comes last, after the state change has been announced.
  game->SkipCurrentLevel();
  EXPECT_EQ(journal, (Hooks{"event:onSkipLevel", "a:OnLevelCompleted", "b:OnLevelCompleted",
                            "event:onLevelCompleted", "event:onGameStateChange",
                            "event:onLevelCompletedEnd"}));

  journal.clear();
  // In this mode the same Game ends its load and begins the next one inside the Restart call, so
  // both halves are in the journal without a frame being run. The end is reported with false
  // because no scene is reloaded.
  game->restartMode = EGameRestartMode::ManagedRestart;
  game->Restart();
  EXPECT_EQ(journal,
            (Hooks{"a:OnLoadGameEnd(false)", "b:OnLoadGameEnd(false)", "event:onLoadGameEnd(false)",
                   "a:OnLoadGame", "b:OnLoadGame", "event:onLoadGame", "event:onGameStateChange"}));
  EXPECT_EQ(game->State(), EGameState::Cover);
  EXPECT_FALSE(game->IsFirstGameLoad());

  journal.clear();
  // Quitting also closes the load that is still open, so behaviours get their OnLoadGameEnd even
  // when no other load follows.
  engine::Scene::Active().SendApplicationQuit();
  EXPECT_EQ(journal, (Hooks{"a:OnLoadGameEnd(false)", "b:OnLoadGameEnd(false)",
                            "event:onLoadGameEnd(false)"}));
  // GameStart was called twice above, yet one log line is expected: the ignored call must leave no
  // trace here either.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "GameFramework : Game : GameStart"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "GameFramework : Game : LevelCompleted"), 1);
}

// One sequence of calls made after a load and a start. The final state alone would not show
// whether an ignored call still notified the behaviours, so the hook counts are checked as well.
struct PhaseCase {
  const char* name;
  std::vector<const char*> calls;
  EGameState state;
  int gameOverNotices;
  int levelCompletedNotices;
};

// Completion outranks game over. Over then completion ends as LevelCompleted with one notice of
// each kind, while completion then over keeps the completion and sends no OnGameOver at all.
TEST_F(GameFlowTest, EndingsFollowTheirPrecedence) {
  const PhaseCase cases[] = {
      {"over after completion is ignored",
       {"LevelCompleted", "GameOver"},
       EGameState::LevelCompleted,
       0,
       1},
      {"completion after over wins",
       {"GameOver", "LevelCompleted"},
       EGameState::LevelCompleted,
       1,
       1},
      {"second over is ignored", {"GameOver", "GameOver"}, EGameState::GameOver, 1, 0},
      {"second completion is ignored",
       {"LevelCompleted", "LevelCompleted"},
       EGameState::LevelCompleted,
       0,
       1},
      {"cancelled over is play again", {"GameOver", "CancelGameOver"}, EGameState::Play, 1, 0},
      {"completion after a continue",
       {"GameOver", "CancelGameOver", "LevelCompleted"},
       EGameState::LevelCompleted,
       1,
       1},
  };
  for (const PhaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A Game made beside a living one is destroyed as a duplicate, so each case starts from a
    // reset engine. The journal is cleared too, since the label "r" is reused and old hooks would
    // be counted again.
    engine::Engine::Reset();
    journal.clear();
    Game* game = MakeGame();
    Recorder* r = MakeRecorder("r");
    game->CallFirstLoadGame();
    game->GameStart();
    for (const char* call : c.calls) {
      const std::string op = call;
      // The table names its operations as text, so a new operation needs its own line here; a name
      // that matches none of them runs nothing.
      if (op == "GameOver") game->GameOver();
      if (op == "LevelCompleted") game->LevelCompleted();
      if (op == "CancelGameOver") game->CancelGameOver();
    }
    EXPECT_EQ(game->State(), c.state);
    const Hooks hooks = HooksOf(r->label);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "OnGameOver"), c.gameOverNotices);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "OnLevelCompleted"), c.levelCompletedNotices);
  }
}

TEST_F(GameFlowTest, BehaviourCreatedByALoadHandlerHandlesThatLoadOnceAndJoinsAfterThePass) {
  Game* game = MakeGame();
  Recorder* spawned = nullptr;
  bool pendingDuringPass = false;
  MakeRecorder("spawner", {{"OnLoadGame", [&] {
                              // The handler runs on each load the spawner receives; this check
                              // keeps it to a single spawn.
                              if (spawned) return;
                              spawned = MakeRecorder("spawned");
                              // Sampled inside the handler because the waiting state is gone once
                              // the pass ends: by then the newcomer is in the list.
                              pendingDuringPass = !game->IsRegistered(spawned) &&
                                                  game->PendingRegistrationCount() == 1;
                            }}});
  game->CallFirstLoadGame();
  ASSERT_NE(spawned, nullptr);
  EXPECT_TRUE(pendingDuringPass);
  EXPECT_TRUE(game->IsRegistered(spawned));
  EXPECT_EQ(game->GameBehaviourCount(), 2u);
  // A single OnLoadGame shows that catching up on the running load and joining the list afterwards
  // do not add up to two calls.
  EXPECT_EQ(HooksOf("spawned"), (Hooks{"OnAwake", "OnLoadGame"}));

  game->GameStart();
  EXPECT_EQ(HooksOf("spawned"), (Hooks{"OnAwake", "OnLoadGame", "OnGameStart"}));
}

TEST_F(GameFlowTest, BehaviourEnabledDuringPlayCatchesUpOnLoadThenStart) {
  Game* game = MakeGame();
  game->CallFirstLoadGame();
  game->GameStart();
  MakeRecorder("late");
  // No frame has run since the recorder was made, so both missed phases must be delivered while it
  // is being enabled, load first.
  EXPECT_EQ(HooksOf("late"), (Hooks{"OnAwake", "OnLoadGame", "OnGameStart"}));
  Frames(1);
  // Its first frame repeats no phase.
  EXPECT_EQ(HooksOf("late"), (Hooks{"OnAwake", "OnLoadGame", "OnGameStart", "OnStart"}));
}

// A start that reaches a behaviour before its load is replayed right after
// that load, never before it.
TEST_F(GameFlowTest, StartBeforeTheBehavioursLoadIsReplayedAfterIt) {
  // Each case builds its own recorders and drives the game itself. The one under test is called
  // "second" in both, so the checks after the run can be shared.
  struct Case {
    const char* name;
    std::function<void(Game*)> run;
  };
  const Case cases[] = {
      {"an earlier behaviour starts the play from its load handler",
       [](Game* game) {
         // The start pass runs nested inside the load pass, while "first" has its load and
         // "second" does not. The start must be held back for "second" until the outer walk has
         // delivered its OnLoadGame.
         MakeRecorder("first", {{"OnLoadGame", [game] { game->GameStart(); }}});
         MakeRecorder("second");
         game->CallFirstLoadGame();
       }},
      {"the play was started before the first load",
       [](Game* game) {
         // Here the play is running but nothing has been loaded, so a new behaviour gets neither
         // phase until CallFirstLoadGame delivers both.
         game->GameStart();
         MakeRecorder("second");
         EXPECT_TRUE(HooksOf("second") == (Hooks{"OnAwake"}));
         game->CallFirstLoadGame();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();
    journal.clear();
    Game* game = MakeGame();
    c.run(game);
    EXPECT_EQ(HooksOf("second"), (Hooks{"OnAwake", "OnLoadGame", "OnGameStart"}));
    EXPECT_FALSE(game->loopingThroughGameBehaviours);
    // A load that finishes after the start must not put the state back to Cover.
    EXPECT_EQ(game->State(), EGameState::Play);
  }
}

TEST_F(GameFlowTest, BehaviourDisabledDuringAPassGetsTheRestOfItAndLeavesAfter) {
  Game* game = MakeGame();
  Recorder* victim = nullptr;
  // The disabler registers first, so the victim is switched off before the walk reaches it. The
  // pointer is captured by reference because it is assigned only after this recorder exists.
  MakeRecorder("disabler", {{"OnGameOver", [&] { victim->SetEnabled(false); }}});
  victim = MakeRecorder("victim");
  game->CallFirstLoadGame();
  game->GameStart();
  game->GameOver();
  EXPECT_EQ(HooksOf("victim"), (Hooks{"OnAwake", "OnLoadGame", "OnGameStart", "OnGameOver"}));
  EXPECT_FALSE(game->IsRegistered(victim));
  EXPECT_EQ(game->GameBehaviourCount(), 1u);
}

// A handler that starts another phase runs a nested pass; the list must not
// change until the outer walk is over either.
TEST_F(GameFlowTest, NestedPhaseFromAHandlerKeepsTheOuterWalkWhole) {
  Game* game = MakeGame();
  Recorder* x = nullptr;
  // With the list a, x, b, the nested completion pass visits all three while the outer walk still
  // stands at a. That is why OnLevelCompleted precedes OnGameOver for x and b. If x were removed
  // when the nested pass ended, the outer walk would no longer find it and its OnGameOver would be
  // lost.
  MakeRecorder("a", {{"OnGameOver", [&] {
                        x->SetEnabled(false);
                        game->LevelCompleted();
                      }}});
  x = MakeRecorder("x");
  MakeRecorder("b");
  game->CallFirstLoadGame();
  game->GameStart();
  game->GameOver();
  EXPECT_EQ(HooksOf("x"),
            (Hooks{"OnAwake", "OnLoadGame", "OnGameStart", "OnLevelCompleted", "OnGameOver"}));
  EXPECT_EQ(HooksOf("b"),
            (Hooks{"OnAwake", "OnLoadGame", "OnGameStart", "OnLevelCompleted", "OnGameOver"}));
  EXPECT_FALSE(game->loopingThroughGameBehaviours);
  EXPECT_FALSE(game->IsRegistered(x));
  EXPECT_EQ(game->GameBehaviourCount(), 2u);
}

TEST_F(GameFlowTest, BehaviourDestroyedDuringAPassIsNotCalledAgain) {
  Game* game = MakeGame();
  Recorder* victim = nullptr;
  MakeRecorder("killer",
               {{"OnGameStart", [&] { engine::DestroyImmediate(victim->gameObject()); }}});
  victim = MakeRecorder("victim");
  game->CallFirstLoadGame();
  game->GameStart();
  EXPECT_EQ(HooksOf("victim"), (Hooks{"OnAwake", "OnLoadGame", "OnAwakeEnd"}));
  EXPECT_EQ(game->GameBehaviourCount(), 1u);
}

TEST_F(GameFlowTest, ThrowingHandlerIsLoggedAndThePassStillCompletes) {
  engine::ScopedLogCapture log;
  Game* game = MakeGame();
  Recorder* joined = nullptr;
  // The new behaviour is created before the throw, so a registration is waiting when the exception
  // leaves the handler. The pass must still reach "after", take in "joined" and lower the looping
  // flag.
  MakeRecorder("faulty", {{"OnGameStart", [&] {
                             joined = MakeRecorder("joined");
                             throw std::runtime_error("boom");
                           }}});
  MakeRecorder("after");
  int starts = 0;
  engine::Subscription s(Game::onGameStart, [&] { ++starts; });
  game->CallFirstLoadGame();
  game->GameStart();

  EXPECT_FALSE(game->loopingThroughGameBehaviours);
  EXPECT_EQ(HooksOf("after"), (Hooks{"OnAwake", "OnLoadGame", "OnGameStart"}));
  EXPECT_EQ(starts, 1);
  ASSERT_NE(joined, nullptr);
  EXPECT_TRUE(game->IsRegistered(joined));
  EXPECT_EQ(game->PendingRegistrationCount(), 0u);
  // The message names the phase, the behaviour's type, the object and the exception text, so a
  // failure can be traced to one handler.
  EXPECT_EQ(
      log.Count(
          engine::LogLevel::Error,
          "GameFramework : Game : GameStart : game_flow_test::Recorder on 'faulty' failed: boom"),
      1);

  // Later registrations go straight to the list again.
  Recorder* later = MakeRecorder("later");
  EXPECT_TRUE(game->IsRegistered(later));
}

// Five frames on the cover add nothing, then four of 0.05 s in play give 0.2 s. After the game
// over that value stands still while timeSinceGameOver climbs to 0.2 s in its turn. The tolerance
// covers the rounding of summed floats.
TEST_F(GameFlowTest, PlayTimeRunsOnlyDuringPlayAndRestartsWithTheLoad) {
  Game* game = MakeGame();
  game->CallFirstLoadGame();
  Frames(5, 0.05f);
  EXPECT_EQ(game->PlayTime(), 0.0f);
  game->GameStart();
  Frames(4, 0.05f);
  EXPECT_NEAR(game->PlayTime(), 0.2f, 1e-4f);
  game->GameOver();
  Frames(4, 0.05f);
  EXPECT_NEAR(game->PlayTime(), 0.2f, 1e-4f);
  EXPECT_NEAR(game->timeSinceGameOver, 0.2f, 1e-4f);
  game->restartMode = EGameRestartMode::ManagedRestart;
  game->Restart();
  EXPECT_EQ(game->PlayTime(), 0.0f);
  EXPECT_EQ(game->timeSinceGameOver, 0.0f);
}

// One frame of 0.05 s after the ending is too early and the second, at 0.1 s, is enough, whichever
// way the play ended. During the play itself a restart is refused.
TEST_F(GameFlowTest, CanRestartOnlyAfterTheDelayAtBothEnds) {
  for (bool completed : {false, true}) {
    SCOPED_TRACE(completed ? "level completed" : "game over");
    engine::Engine::Reset();
    Game* game = MakeGame();
    game->CallFirstLoadGame();
    game->GameStart();
    EXPECT_FALSE(game->CanRestart());
    completed ? game->LevelCompleted() : game->GameOver();
    Frames(1, 0.05f);
    EXPECT_FALSE(game->CanRestart());
    Frames(1, 0.05f);
    EXPECT_TRUE(game->CanRestart());
  }
}

// The three starters each run exactly one load, each at its own moment.
TEST_F(GameFlowTest, StartersRunTheFirstLoadOnce) {
  // loadedWhenBuilt tells whether the load has already happened when LoadSceneImmediate returns;
  // the OnStart variant has to wait for the first frame.
  struct Case {
    const char* name;
    std::function<void(engine::GameObject*)> add;
    bool loadedWhenBuilt;
  };
  const Case cases[] = {
      {"on last awake",
       [](engine::GameObject* o) {
         o->AddComponent<GameFramework::CallFirstLoadGame_OnLastAwake>();
       },
       true},
      {"on first enable",
       [](engine::GameObject* o) {
         o->AddComponent<GameFramework::CallFirstLoadGame_OnFirstEnable>();
       },
       true},
      {"on start",
       [](engine::GameObject* o) { o->AddComponent<GameFramework::CallFirstLoadGame_OnStart>(); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();
    journal.clear();
    engine::SceneManager::Register("race", [&] {
      // The starter is created first, the game last: only the execution order puts them right.
      engine::GameObject* starter = engine::GameObject::Create("Starter");
      c.add(starter);
      auto* recorder = engine::GameObject::Create("r")->AddComponent<Recorder>();
      recorder->label = "r";
      MakeGame();
    });
    engine::SceneManager::LoadSceneImmediate("race");
    EXPECT_EQ(Game::Instance()->gameLoadedAtLeastOnce, c.loadedWhenBuilt);
    Frames(2);
    // The second frame would expose a repeated load. OnLoadGame stands before OnStart in all
    // cases, even when the load is itself triggered from a start.
    EXPECT_EQ(HooksOf("r"), (Hooks{"OnAwake", "OnLoadGame", "OnStart"}));
  }
}

TEST_F(GameFlowTest, FirstLoadStaticStaysFalseAcrossSceneReloads) {
  // Lives in the test rather than in the scene, so it collects one value from each run of the
  // builder: true from the first load and false after the reload.
  std::vector<bool> firstLoadStatic;
  engine::SceneManager::Register("race", [&] {
    MakeGame();
    engine::GameObject::Create("Starter")
        ->AddComponent<GameFramework::CallFirstLoadGame_OnLastAwake>();
    auto* r = engine::GameObject::Create("r")->AddComponent<Recorder>();
    r->label = "r";
    r->actions["OnLoadGame"] = [&] { firstLoadStatic.push_back(Game::IsFirstGameLoadStatic()); };
  });
  engine::SceneManager::LoadSceneImmediate("race");
  Game* first = Game::Instance();
  first->GameStart();
  first->GameOver();
  first->Restart();  // hard reload at the end of the frame
  // The end of the load is announced inside Restart, with true for a reload, while the scene
  // itself changes during the next frame. After that frame the test asks for Instance() again
  // instead of using the old pointer.
  EXPECT_EQ(HooksOf("r").back(), "OnLoadGameEnd(true)");
  Frames(1);
  ASSERT_NE(Game::Instance(), nullptr);
  EXPECT_TRUE(Game::Instance()->IsFirstGameLoad());  // a fresh Game's own first load
  EXPECT_EQ(firstLoadStatic, (std::vector<bool>{true, false}));
}

// A second copy of either singleton is destroyed and the first stays the instance, but only the
// second LevelManager logs a warning.
TEST_F(GameFlowTest, SecondGameGoesSilentlyAndSecondManagerWarns) {
  engine::ScopedLogCapture log;
  Game* game = MakeGame("Game");
  Game* copy = MakeGame("Copy");
  EXPECT_EQ(Game::Instance(), game);
  EXPECT_TRUE(copy->gameObject()->isDestroyed());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "A singleton can only be instantiated once!"), 0);

  using GameFramework::SimpleGame::LevelManager;
  auto* manager = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  auto* second = engine::GameObject::Create("Levels 2")->AddComponent<LevelManager>();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "A singleton can only be instantiated once!"), 1);
  EXPECT_EQ(LevelManager::Instance(), manager);
  EXPECT_TRUE(second->gameObject()->isDestroyed());
  EXPECT_EQ(game->GameBehaviourCount(), 1u);  // the second copy never registered

  // No frame runs between these two lines, so Instance must stop returning the manager as soon as
  // Destroy has been called.
  engine::Destroy(manager->gameObject());
  EXPECT_EQ(LevelManager::Instance(), nullptr);
}
