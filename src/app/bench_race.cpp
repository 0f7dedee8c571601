/*
 * Plays one race frame by frame at a fixed step, an autopilot finger doing the input, and adds up
 * the time that finger takes. The constructor resets the engine, fixes level and seed, loads the
 * race scene and plays a first frame; Frame() then advances it while the readers inspect the live
 * game and scene. Engine, overrides, store and stopwatch are process-wide, so one BenchRace must
 * be gone before the next is built.
 */
#include "app/bench_race.h"

#include <chrono>

#include "app/autopilot.h"
#include "characters/character.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/storage/key_value_store.h"
#include "game_flow/game.h"
#include "game_flow/level_manager.h"
#include "scenes/race_scene.h"

namespace app {

using GameFramework::SimpleGame::LevelManager;

namespace {

// A namespace variable because the engine's object holds the finger, out of BenchRace's reach.
double fingerSeconds = 0;

// The bot finger with a stopwatch around its frame's work.
class TimedAutopilotFinger : public AutopilotFinger {
 public:
  void LateUpdate() override {
    const auto start = std::chrono::steady_clock::now();
    AutopilotFinger::LateUpdate();
    fingerSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

// As AutopilotFinger::Install, with the timed finger.
void InstallTimedFinger() {
  engine::GameObject* object = engine::GameObject::Create("AutopilotFinger");
  engine::DontDestroyOnLoad(object);
  object->AddComponent<TimedAutopilotFinger>()->restartAfterEnd = false;
}

}  // namespace

BenchRace::BenchRace(int level, int seed) {
  engine::KeyValueStore::Open(":memory:");
  LevelManager::levelOverride = level;
  LevelManager::reseedOverride = seed;
  engine::Engine::Reset();
  engine::InputFeed::Reset();
  // The default density, whatever the machine's screen says.
  engine::Screen::SetDpiOverride(0);
  engine::Engine::SetHost(&inputHost_);
  scenes::RegisterRaceScene();
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  // Zeroed for each race; the Frame() call below already counts here and in frames_.
  fingerSeconds = 0;
  InstallTimedFinger();
  level_ = LevelManager::Level();
  Frame();
}

BenchRace::~BenchRace() {
  engine::Engine::Reset();
  engine::InputFeed::Reset();
  // The host is a member of this object, so the engine must let go of it before it dies.
  engine::Engine::SetHost(nullptr);
  LevelManager::levelOverride.reset();
  LevelManager::reseedOverride.reset();
  engine::KeyValueStore::Close();
}

void BenchRace::Frame() {
  engine::Engine::Frame(kFrameTime);
  ++frames_;
}

double BenchRace::autopilotSeconds() const { return fingerSeconds; }

bool BenchRace::Ended() const {
  const GameFramework::Game* game = GameFramework::Game::Instance();
  return game && (game->IsLevelCompleted() || game->IsGameOver());
}

int BenchRace::RacerCount() const {
  int count = 0;
  for (const auto& object : engine::Scene::Active().objects()) {
    // A destroyed object can still be listed in the scene; it is no longer a racer.
    if (object->isDestroyed()) continue;
    if (object->GetComponent<Stepdash::Character>()) ++count;
  }
  return count;
}

}  // namespace app
