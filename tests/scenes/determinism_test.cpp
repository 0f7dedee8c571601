#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/character_model.h"
#include "course/stairs.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game_flow/game.h"
#include "game_flow/game_screen_button.h"
#include "game_flow/level_manager.h"
#include "harness/autopilot.h"
#include "harness/headless_session.h"
#include "harness/pose_hash.h"
#include "scenes/race_scene.h"
#include "support/binary_fixture.h"
#include "support/engine_fixture.h"

namespace {

using GameFramework::Game;

// The golden race: level 30 (the player and 20 opponents) on reseed 1, the bot
// finger steering through the real touch pipeline, at the race command's fixed
// frame time.
//
// The stored hashes pin down every pose of that race. A change that alters a
// hash on purpose (new physics, a retuned value, a different draw order of the
// random generator) updates it here and says in its commit message why the
// race changed; a change that was meant to keep the game as it was and still
// alters a hash has broken the game's determinism or its behaviour.
constexpr int kLevel = 30;
constexpr int kSeed = 1;
constexpr float kFrameTime = 0.02f;
constexpr int kFramesPerSecond = 50;
constexpr size_t kRacers = 21;

struct Checkpoint {
  int second;
  uint64_t hash;
};
// The running hash (every racer's poses, added at the end of every simulated
// second) after each listed second. The sanitizer build runs about
// five times slower, so it checks the first checkpoint only.
constexpr Checkpoint kCheckpoints[] = {
    {10, 0x24d8dad62f84b93cull},
    {30, 0x871b7dd2e1883731ull},
};
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kCheckpointsToRun = 1;
#else
constexpr size_t kCheckpointsToRun = std::size(kCheckpoints);
#endif

using harness::PoseHash;

class DeterminismTest : public testing_support::EngineTest {};

// Plays the golden race through the stored checkpoints; `beforeFrame` runs
// before each frame.
void PlayTheGoldenRace(const std::function<void(int frame)>& beforeFrame) {
  // A fresh store, as a new player's: the difficulty reads the win history.
  harness::SessionOptions options;
  options.store = harness::StoreUse::InMemory;
  options.levelOverride = kLevel;
  options.reseed = kSeed;
  options.fingers = true;
  const harness::HeadlessSession session(options);
  scenes::RegisterRaceScene();
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  harness::AutopilotFinger::Install(false);

  PoseHash hash;
  int frame = 0;
  for (size_t c = 0; c < kCheckpointsToRun; ++c) {
    const Checkpoint& checkpoint = kCheckpoints[c];
    for (; frame < checkpoint.second * kFramesPerSecond; ++frame) {
      beforeFrame(frame);
      engine::Engine::Frame(kFrameTime);
      if ((frame + 1) % kFramesPerSecond == 0) {
        ASSERT_EQ(hash.AddRacerPoses(), kRacers) << "at second " << (frame + 1) / kFramesPerSecond;
      }
    }
    const Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->IsGameStarted()) << "the bot finger never started the play";
    EXPECT_EQ(hash.value(), checkpoint.hash)
        << "poses after second " << checkpoint.second << ": " << hash.Hex() << "ull";
  }
}

TEST_F(DeterminismTest, ASeededLevel30RaceWithTheBotFingerPassesThroughTheStoredPoses) {
  PlayTheGoldenRace([](int) {});
}

TEST_F(DeterminismTest, TheCameraChangesNothingOfTheRace) {
  // Which opponents run on their hips alone is decided along the course,
  // never by what the camera sees: thrown far off and facing away before
  // every frame (the rig puts it back after the frame's physics), it leaves
  // the race as it was.
  PlayTheGoldenRace([](int frame) {
    if (engine::Camera* camera = engine::Camera::main()) {
      camera->transform()->SetPositionAndRotation(
          {500, -300, 500}, engine::Quaternion::Euler(-90, static_cast<float>(frame), 0));
    }
  });
}

// The golden race played after another one in the same process (as a
// session's next level is) passes through the same poses: nothing it does
// may hang on what earlier scenes made and freed.
TEST_F(DeterminismTest, TheGoldenRaceReplaysAfterAnotherRaceInTheSameProcess) {
  {
    harness::SessionOptions options;
    options.store = harness::StoreUse::InMemory;
    options.levelOverride = 12;
    options.reseed = 2;
    options.fingers = true;
    const harness::HeadlessSession session(options);
    scenes::RegisterRaceScene();
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    harness::AutopilotFinger::Install(false);
    for (int frame = 0; frame < 4 * kFramesPerSecond; ++frame) engine::Engine::Frame(kFrameTime);
  }
  testing_support::ResetEngine();
  PlayTheGoldenRace([](int) {});
}

// A level loaded again after another one (as a play's next level, with the
// session, the bot finger and every process-wide cache already warm) is the
// same race as that level loaded first: the same course, the same racers in
// their figures, the same seeded outcome pose for pose. What a load keeps
// from the one before must never show in the race.
class ReloadTest : public testing_support::EngineTest {
 protected:
  struct Race {
    std::vector<engine::Vector3> steps;
    std::vector<std::string> racers;  // each racer's figure, in spawn order
    uint64_t hash = 0;
  };
  // The bot finger leaves the screen before the load and a new one plays
  // the level, as a player's hand does between levels: the finger's own
  // memory of the last race is no part of the game.
  static Race Play(int level, int seconds) {
    if (auto* finger = engine::FindObjectOfType<harness::AutopilotFinger>()) {
      engine::DestroyImmediate(finger->gameObject());
      engine::Engine::Frame(kFrameTime);
    }
    GameFramework::SimpleGame::LevelManager::levelOverride = level;
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    harness::AutopilotFinger::Install(false);
    PoseHash hash;
    for (int frame = 0; frame < seconds * kFramesPerSecond; ++frame) {
      engine::Engine::Frame(kFrameTime);
      if ((frame + 1) % kFramesPerSecond == 0) hash.AddRacerPoses();
    }
    Race race;
    race.hash = hash.value();
    if (const Stepdash::Stairs* stairs = Stepdash::Stairs::Instance())
      for (const Stepdash::StepDescription& step : stairs->steps) race.steps.push_back(step.center);
    std::vector<Stepdash::Character*> racers;
    engine::FindObjectsOfType(racers);
    for (const Stepdash::Character* racer : racers) {
      const Stepdash::CharacterModel* model = racer->model.Get();
      race.racers.push_back(model ? model->gameObject()->name() : "no figure");
    }
    return race;
  }
};

TEST_F(ReloadTest, ALevelLoadedAgainAfterAnotherIsTheSameRaceAsItsFirstLoad) {
  harness::SessionOptions options;
  options.store = harness::StoreUse::InMemory;
  options.reseed = kSeed;
  options.fingers = true;
  const harness::HeadlessSession session(options);
  scenes::RegisterRaceScene();

  const Race first = Play(kLevel, 3);
  ASSERT_EQ(first.racers.size(), kRacers);
  ASSERT_TRUE(Game::Instance() && Game::Instance()->IsGameStarted());
  // Another level in between, the field under way: its figures, pads,
  // markers' looks and texts are what the reload tears down and builds over.
  const Race between = Play(7, 2);
  EXPECT_NE(between.steps, first.steps);
  const Race again = Play(kLevel, 3);
  EXPECT_EQ(again.steps, first.steps);
  EXPECT_EQ(again.racers, first.racers);
  EXPECT_EQ(again.hash, first.hash) << "poses after 3 s of the reloaded race";
  GameFramework::SimpleGame::LevelManager::levelOverride.reset();
}

// `race --hash` reports the same running hash from the real binary, so two
// builds or machines can be compared by hand; another seed is another race.
class RaceHashTest : public testing_support::StepdashBinaryTest {
 protected:
  std::vector<std::string> Hashes(int seed, double seconds) {
    EXPECT_EQ(
        RunStepdash("race --headless --autopilot --level " + std::to_string(kLevel) + " --seed " +
                    std::to_string(seed) + " --hash --max-seconds " + std::to_string(seconds)),
        0)
        << Read("err.txt");
    const nlohmann::json report = nlohmann::json::parse(Read("out.txt"), nullptr, false);
    std::vector<std::string> hashes;
    if (report.is_object() && report.contains("poseHashes"))
      for (const auto& h : report["poseHashes"]) hashes.push_back(h.get<std::string>());
    return hashes;
  }
};

TEST_F(RaceHashTest, TheRaceCommandReportsTheGoldenHashAndAnotherSeedAnother) {
  const std::vector<std::string> golden = Hashes(kSeed, kCheckpoints[0].second + 0.01);
  ASSERT_EQ(golden.size(), static_cast<size_t>(kCheckpoints[0].second));
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llx",
                static_cast<unsigned long long>(kCheckpoints[0].hash));
  EXPECT_EQ(golden.back(), text);

  const std::vector<std::string> other = Hashes(kSeed + 1, 3.01);
  ASSERT_EQ(other.size(), 3u);
  EXPECT_NE(other[2], golden[2]);
}

}  // namespace
