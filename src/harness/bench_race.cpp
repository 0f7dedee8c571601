/*
 * Builds a repeatable race and times the bot finger inside it. The constructor opens the session,
 * registers and loads the race scene, adds a finger whose LateUpdate runs under a stopwatch, then
 * runs one frame. The stopwatch total is a file-level variable and not part of the object, which
 * is one reason to keep a single race alive at a time.
 */
#include "harness/bench_race.h"

#include <chrono>

#include "characters/character.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "game_flow/game.h"
#include "game_flow/level_manager.h"
#include "harness/autopilot.h"
#include "scenes/race_scene.h"

namespace harness {

using GameFramework::SimpleGame::LevelManager;

namespace {

// Grows with each timed LateUpdate and goes back to zero only in the constructor, so the total
// runs on across a Reload.
double fingerSeconds = 0;

// The bot finger with a stopwatch around its frame's work.
class TimedAutopilotFinger : public AutopilotFinger {
 public:
  void LateUpdate() override {
    const auto start = std::chrono::steady_clock::now();
    AutopilotFinger::LateUpdate();
    fingerSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

// As AutopilotFinger::Install, with the timed finger.
void InstallTimedFinger() {
  engine::GameObject* object = engine::GameObject::Create("AutopilotFinger");
  // Reload replaces the scene but installs no new finger, so this one has to outlive the load.
  engine::DontDestroyOnLoad(object);
  object->AddComponent<TimedAutopilotFinger>()->restartAfterEnd = false;
}

// The store in memory, the bot's finger through the platform step, and the
// default density, whatever the machine's screen says.
SessionOptions BenchSession(int level, int seed) {
  SessionOptions options;
  options.store = StoreUse::InMemory;
  options.levelOverride = level;
  options.reseed = seed;
  options.fingers = true;
  options.dpi = 0;
  return options;
}

}  // namespace

BenchRace::BenchRace(int level, int seed) : session_(BenchSession(level, seed)) {
  scenes::RegisterRaceScene();
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  fingerSeconds = 0;
  InstallTimedFinger();
  level_ = LevelManager::Level();
  Frame();
}

BenchRace::~BenchRace() = default;

void BenchRace::Reload() {
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  // Zeroed before Frame, which then counts the first frame of the new load as 1.
  frames_ = 0;
  Frame();
}

void BenchRace::Frame() {
  engine::Engine::Frame(kFrameTime);
  ++frames_;
}

double BenchRace::autopilotSeconds() const { return fingerSeconds; }

bool BenchRace::Ended() const {
  const GameFramework::Game* game = GameFramework::Game::Instance();
  // Without a Game instance the race counts as not ended.
  return game && (game->IsLevelCompleted() || game->IsGameOver());
}

int BenchRace::RacerCount() const {
  std::vector<Stepdash::Character*> racers;
  engine::FindObjectsOfType(racers);
  return static_cast<int>(racers.size());
}

}  // namespace harness
