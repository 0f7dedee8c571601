/*
 * Drives a play through load, start, game over, completion and load end by setting flags and then
 * telling listeners. The phase methods set their flags before calling NotifyAll, so handlers, and
 * behaviours created by them, already see the new phase. NotifyAll walks the registered entries
 * while Register and Unregister queue into two side lists, which ApplyPendingRegistrations merges
 * once the outermost walk is over. The static event follows the walk through RaiseGuarded. Update
 * feeds the timers that CanRestart compares, and Restart goes back through LoadGameEnd or
 * LoadGame.
 */
#include "game_flow/game.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/singleton.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"

namespace GameFramework {
namespace {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

// "Type on 'object'" for the log; only called once a handler has failed.
std::string Describe(IGameBehaviour* behaviour, const engine::Ref<engine::Object>& handle,
                     bool isSceneObject) {
  // Only a behaviour that is not an engine object is dereferenced directly. The others are reached
  // through the handle, because the failed handler may have destroyed its own component and left
  // the raw pointer dangling.
  if (!isSceneObject) return TypeName(typeid(*behaviour));
  auto* component = dynamic_cast<engine::Component*>(handle.Get());
  if (!component) return "a behaviour destroyed by its own handler";
  return TypeName(typeid(*component)) + " on '" + component->gameObject()->name() + "'";
}

void LogFailure(const char* operation, const std::string& who, const char* what) {
  engine::Log::Error(std::string("GameFramework : Game : ") + operation + " : " + who +
                     " failed: " + what);
}

// Listeners of the static events are guarded like the behaviours' handlers:
// one failing listener must not stop the phase for the rest of the game.
template <class... Args>
void RaiseGuarded(engine::Event<Args...>& event, const char* name, Args... args) {
  try {
    event.Raise(args...);
  } catch (const std::exception& e) {
    LogFailure(name, "a listener", e.what());
  } catch (...) {
    LogFailure(name, "a listener", "unknown error");
  }
}

}  // namespace

Game* Game::Instance() { return engine::Singleton<Game>::instance(); }

void Game::ResetStatics() {
  firstGameLoadEndStatic = false;
  firstGameLoadStatic = true;
}

namespace {
const engine::StaticResetRegistration kResetGameStatics(&Game::ResetStatics);
}  // namespace

EGameState Game::State() const {
  if (levelCompleted) return EGameState::LevelCompleted;
  if (gameOver) return EGameState::GameOver;
  if (gameStarted) return EGameState::Play;
  return EGameState::Cover;
}

// Either ending is enough. With the default delay of 0.1 and frames of 0.016 s, six updates give
// 0.096 and refuse; the seventh gives 0.112 and accepts.
bool Game::CanRestart() const {
  return (gameOver && timeSinceGameOver >= delayBeforeCanRestart) ||
         (levelCompleted && timeSinceLevelCompleted >= delayBeforeCanRestart);
}

void Game::Awake() {
  // A second Game goes quietly: scenes that are merged may each bring one.
  engine::Singleton<Game>::Claim(this, /*silent=*/true);
}

void Game::OnDestroy() { engine::Singleton<Game>::Release(this); }

void Game::OnApplicationQuit() {
  if (Instance() == this) LoadGameEnd(false);
}

void Game::Update() {
  const float dt = engine::Time::deltaTime();
  if (IsGamePlay()) playTime += dt;
  if (gameOver) timeSinceGameOver += dt;
  if (levelCompleted) timeSinceLevelCompleted += dt;
}

Game::Entry Game::MakeEntry(IGameBehaviour* behaviour) {
  Entry entry;
  entry.behaviour = behaviour;
  // An implementer that is not an engine object gets no handle, so Alive() is always true for it
  // and it must be unregistered before it is destroyed.
  if (auto* object = dynamic_cast<engine::Object*>(behaviour)) {
    entry.handle = engine::Ref<engine::Object>(object);
    entry.isSceneObject = true;
  }
  return entry;
}

bool Game::IsRegistered(const IGameBehaviour* behaviour) const {
  for (const Entry& e : gameBehaviours) {
    if (e.behaviour == behaviour) return true;
  }
  return false;
}

void Game::Register(IGameBehaviour* behaviour) {
  if (!behaviour) return;
  if (loopingThroughGameBehaviours) {
    gamebehavioursToRegister.push_back(MakeEntry(behaviour));
  } else {
    gameBehaviours.push_back(MakeEntry(behaviour));
  }
}

void Game::Unregister(IGameBehaviour* behaviour) {
  if (!behaviour) return;
  if (loopingThroughGameBehaviours) {
    gamebehavioursToUnregister.push_back(MakeEntry(behaviour));
    return;
  }
  for (auto it = gameBehaviours.begin(); it != gameBehaviours.end(); ++it) {
    if (it->behaviour == behaviour) {
      gameBehaviours.erase(it);
      return;
    }
  }
}

void Game::ApplyPendingRegistrations() {
  // Registrations first, then removals: a behaviour created and disabled in
  // the same pass ends up out of the list.
  for (const Entry& e : gamebehavioursToRegister) gameBehaviours.push_back(e);
  gamebehavioursToRegister.clear();
  // With A and B listed, a handler that disables and re-enables A queues one removal and one
  // registration: the list becomes A, B, A, then loses the first A and ends as B, A. A stays
  // registered once but is now notified last.
  for (const Entry& gone : gamebehavioursToUnregister) {
    for (auto it = gameBehaviours.begin(); it != gameBehaviours.end(); ++it) {
      if (it->behaviour == gone.behaviour) {
        gameBehaviours.erase(it);
        break;
      }
    }
  }
  gamebehavioursToUnregister.clear();
}

template <class Call>
void Game::NotifyAll(const char* operation, Call call) {
  // When a GameStart handler calls GameOver(), the depth goes 1, 2, 1, and the queues wait until
  // the outer walk brings it to 0. A plain flag would be cleared by the inner walk, letting later
  // handlers alter the list under the outer one.
  ++passDepth_;
  loopingThroughGameBehaviours = true;
  // The list only grows or shrinks between passes, so the count and the
  // entries stay put during the walk, nested passes included.
  const size_t count = gameBehaviours.size();
  for (size_t i = 0; i < count; ++i) {
    const Entry entry = gameBehaviours[i];
    // Unregistering during a walk only queues, so the entry of an object destroyed by an earlier
    // handler is still here; its empty handle keeps the call from reaching it.
    if (!entry.Alive()) continue;
    try {
      call(entry.behaviour);
    } catch (const std::exception& e) {
      LogFailure(operation, Describe(entry.behaviour, entry.handle, entry.isSceneObject), e.what());
    } catch (...) {
      LogFailure(operation, Describe(entry.behaviour, entry.handle, entry.isSceneObject),
                 "unknown error");
    }
  }
  if (--passDepth_ == 0) {
    loopingThroughGameBehaviours = false;
    ApplyPendingRegistrations();
  }
}

void Game::StateChange() {
  if (onGameStateChange.Count() > 0) RaiseGuarded(onGameStateChange, "OnGameStateChange");
}

void Game::CallFirstLoadGame() {
  if (!gameLoadedAtLeastOnce) LoadGame();
}

void Game::LoadGame() {
  // Ending the old load also clears gameStarted; otherwise GameStart() below would return early
  // when immediateStart is set.
  if (gameLoaded) LoadGameEnd(false);
  timeSinceLevelCompleted = 0;
  playTime = 0;
  timeSinceGameOver = 0;
  gameLoaded = true;
  // The two End flags are set after the pass, so handlers of the first load still read the
  // first-load flags as true, and the second load clears them. After a scene reload a new Game
  // starts with firstGameLoad true again, while the static flag turns false.
  if (firstGameLoadEnd) firstGameLoad = false;
  if (firstGameLoadEndStatic) firstGameLoadStatic = false;
  gameOver = false;
  levelCompleted = false;
  gameLoadedAtLeastOnce = true;
  NotifyAll("LoadGame", [](IGameBehaviour* b) { b->NotifyLoadGame(); });
  RaiseGuarded(onLoadGame, "LoadGame");
  firstGameLoadEnd = true;
  firstGameLoadEndStatic = true;
  if (immediateStart) GameStart();
  StateChange();
}

void Game::LoadGameEnd(bool reloadSceneAfter) {
  gameLoaded = false;
  gameStarted = false;
  NotifyAll("LoadGameEnd",
            [reloadSceneAfter](IGameBehaviour* b) { b->NotifyLoadGameEnd(reloadSceneAfter); });
  RaiseGuarded(onLoadGameEnd, "LoadGameEnd", reloadSceneAfter);
}

void Game::GameStart() {
  if (gameStarted) return;
  engine::Log::Info("GameFramework : Game : GameStart");
  gameStarted = true;
  NotifyAll("GameStart", [](IGameBehaviour* b) { b->NotifyGameStart(); });
  RaiseGuarded(onGameStart, "GameStart");
  StateChange();
}

void Game::GameOver() {
  if (levelCompleted || gameOver) return;
  engine::Log::Info("GameFramework : Game : GameOver");
  gameOver = true;
  NotifyAll("GameOver", [](IGameBehaviour* b) { b->NotifyGameOver(); });
  RaiseGuarded(onGameOver, "GameOver");
  StateChange();
}

void Game::LevelCompleted() {
  // A game over is neither checked nor cleared here, so both flags can be set; State() then
  // reports LevelCompleted, and a later GameOver() is ignored.
  if (levelCompleted) return;
  engine::Log::Info("GameFramework : Game : LevelCompleted");
  levelCompleted = true;
  NotifyAll("LevelCompleted", [](IGameBehaviour* b) { b->NotifyLevelCompleted(); });
  RaiseGuarded(onLevelCompleted, "LevelCompleted");
  StateChange();
  RaiseGuarded(onLevelCompletedEnd, "LevelCompletedEnd");
}

void Game::SkipCurrentLevel() {
  RaiseGuarded(onSkipLevel, "SkipCurrentLevel");
  LevelCompleted();
}

void Game::CancelGameOver() {
  if (!gameOver) return;
  // GameOver() left gameStarted set, so unless the level is also completed, a started play returns
  // to Play and playTime resumes where it stopped.
  gameOver = false;
  timeSinceGameOver = 0;
  StateChange();
}

void Game::Restart() {
  switch (restartMode) {
    case EGameRestartMode::HardSceneReload: {
      // Behaviours are told true here because a scene reload follows; the managed restart ends the
      // old load inside LoadGame() with false.
      if (gameLoaded) LoadGameEnd(true);
      const std::string& scene = engine::SceneManager::ActiveSceneName();
      if (scene.empty()) {
        engine::Log::Warning(
            "GameFramework : Game : Restart : the active scene has no name to reload");
        return;
      }
      engine::SceneManager::LoadScene(scene);
      break;
    }
    case EGameRestartMode::ManagedRestart:
      LoadGame();
      break;
    default:
      break;
  }
}

}  // namespace GameFramework
