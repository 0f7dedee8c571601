#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game_flow/execution_order.h"
#include "game_flow/game_behaviour.h"
#include "game_flow/game_state.h"
#include "game_flow/i_game_behaviour.h"

namespace GameFramework {

/// The phase machine of a play: load, start, game over, level completed,
/// load end. One per scene (a second copy destroys its own object without a
/// word); it must run before every `GameBehaviour` (`ExecutionOrder::kGame`).
///
/// Every phase operation tells the registered behaviours in registration
/// order (a notification pass), then raises its static event, then the
/// state-change event. While a pass runs, registrations and removals wait and
/// are applied when the outermost pass ends, so the list never changes under
/// a walk, also when a handler starts another phase. A handler that throws is
/// logged as an error naming the behaviour, and the pass goes on with the
/// others; nothing is thrown to the caller.
class Game : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kGame;

  // Static events; they outlive scenes, so every listener unsubscribes when it goes.
  /// After every behaviour has been told of a load.
  static inline engine::StaticEvent<> onLoadGame;
  /// After every behaviour has been told that the loaded play ends.
  static inline engine::StaticEvent<bool> onLoadGameEnd;
  static inline engine::StaticEvent<> onGameStart;
  static inline engine::StaticEvent<> onGameOver;
  static inline engine::StaticEvent<> onLevelCompleted;
  /// Last in a level completion, after `onGameStateChange` (the level increment listens here).
  static inline engine::StaticEvent<> onLevelCompletedEnd;
  /// After each change of phase.
  static inline engine::StaticEvent<> onGameStateChange;
  /// When the current level is skipped, before its completion.
  static inline engine::StaticEvent<> onSkipLevel;
  /// Set once the first load since program start has finished.
  static inline bool firstGameLoadEndStatic = false;
  /// True during the first load since program start, also across scene reloads.
  static inline bool firstGameLoadStatic = true;

  // Designer values.
  /// Start the play at once at the end of each load, without a tap.
  bool immediateStart = false;
  /// Seconds after a game over or a level completion before a restart is accepted.
  float delayBeforeCanRestart = 0.1f;
  EGameRestartMode restartMode = EGameRestartMode::HardSceneReload;

  // State of the play.
  /// True while a notification pass runs.
  bool loopingThroughGameBehaviours = false;
  bool firstGameLoadEnd = false;
  bool firstGameLoad = true;
  bool gameLoaded = false;
  bool gameLoadedAtLeastOnce = false;
  bool gameStarted = false;
  bool gameOver = false;
  bool levelCompleted = false;
  float playTime = 0;
  float timeSinceGameOver = 0;
  float timeSinceLevelCompleted = 0;

  /// The live Game, or null.
  static Game* Instance();
  /// Back to program start-up: the first-load flags. Each engine reset runs
  /// it (the static events clear themselves).
  static void ResetStatics();

  static bool IsFirstGameLoadStatic() { return firstGameLoadStatic; }
  bool IsFirstGameLoad() const { return firstGameLoad; }
  bool IsGameLoadedAtLeastOnce() const { return gameLoadedAtLeastOnce; }
  bool IsGameStarted() const { return gameStarted; }
  bool IsGameOver() const { return gameOver; }
  bool IsLevelCompleted() const { return levelCompleted; }
  float PlayTime() const { return playTime; }
  /// Level completion wins over game over when both are set.
  EGameState State() const;
  bool IsGamePlay() const { return !levelCompleted && !gameOver && gameStarted; }
  bool IsGamePlayOrLevelCompleted() const { return levelCompleted || IsGamePlay(); }
  bool IsCover() const { return !levelCompleted && !gameOver && !gameStarted; }
  /// The play has ended at least `delayBeforeCanRestart` ago.
  bool CanRestart() const;

  /// Runs the first load of this Game; nothing once it has loaded.
  void CallFirstLoadGame();
  /// Starts the loaded play; ignored once started. Callers check the phase first.
  void GameStart();
  /// Ends the play in game over; ignored after a game over or a completion.
  void GameOver();
  /// Ends the play in level completion; accepted after a game over.
  void LevelCompleted();
  /// Raises `onSkipLevel`, then completes the level.
  void SkipCurrentLevel();
  /// Clears a game over without telling the behaviours (the continue does the same).
  void CancelGameOver();
  /// `HardSceneReload`: ends the loaded play, then reloads the active scene;
  /// `ManagedRestart`: a new load in place.
  void Restart();

  /// Appends to the list, or after the pass when one runs.
  void Register(IGameBehaviour* behaviour);
  /// Removes the first occurrence, or after the pass when one runs.
  void Unregister(IGameBehaviour* behaviour);

  /// Registered behaviours, in notification order.
  size_t GameBehaviourCount() const { return gameBehaviours.size(); }
  IGameBehaviour* GameBehaviourAt(size_t index) const { return gameBehaviours[index].behaviour; }
  bool IsRegistered(const IGameBehaviour* behaviour) const;
  size_t PendingRegistrationCount() const { return gamebehavioursToRegister.size(); }
  size_t PendingUnregistrationCount() const { return gamebehavioursToUnregister.size(); }

  // Engine callbacks.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  /// A registered behaviour with a handle to it, so a pass never calls one
  /// that was destroyed meanwhile.
  struct Entry {
    IGameBehaviour* behaviour = nullptr;
    engine::Ref<engine::Object> handle;
    bool isSceneObject = false;
    bool Alive() const { return !isSceneObject || static_cast<bool>(handle); }
  };

  static Entry MakeEntry(IGameBehaviour* behaviour);
  void LoadGame();
  void LoadGameEnd(bool reloadSceneAfter);
  void StateChange();
  template <class Call>
  void NotifyAll(const char* operation, Call call);
  void ApplyPendingRegistrations();

  std::vector<Entry> gameBehaviours;
  std::vector<Entry> gamebehavioursToUnregister;
  std::vector<Entry> gamebehavioursToRegister;
  int passDepth_ = 0;
};

}  // namespace GameFramework
