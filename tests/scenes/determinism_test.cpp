#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

#include "characters/character.h"
#include "characters/character_model.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game_flow/game.h"
#include "game_flow/game_screen_button.h"
#include "harness/autopilot.h"
#include "harness/headless_session.h"
#include "scenes/race_scene.h"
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
    {10, 0x5b55e1f12f06925cull},
    {30, 0x7288f3dc5dd9d740ull},
};
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kCheckpointsToRun = 1;
#else
constexpr size_t kCheckpointsToRun = std::size(kCheckpoints);
#endif

// FNV-1a over the exact bits, so a difference in the last bit of a float shows.
class PoseHash {
 public:
  void Add(uint32_t word) {
    for (int i = 0; i < 4; ++i) {
      hash_ ^= (word >> (8 * i)) & 0xffu;
      hash_ *= 0x100000001b3ull;
    }
  }
  void Add(float value) { Add(std::bit_cast<uint32_t>(value)); }
  void Add(const engine::Transform& t) { Add(t.position(), t.rotation()); }
  void Add(const engine::Vector3& p, const engine::Quaternion& q) {
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) Add(v);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

class DeterminismTest : public testing_support::EngineTest {
 protected:
  // Every racer in the order the scene created them: the racer's own object,
  // then every body of its figure as the physics has it.
  static size_t AddPoses(PoseHash& hash) {
    size_t racers = 0;
    for (const auto& object : engine::Scene::Active().objects()) {
      if (object->isDestroyed()) continue;
      const Stepdash::Character* character = object->GetComponent<Stepdash::Character>();
      if (!character) continue;
      ++racers;
      hash.Add(*object->transform());
      const Stepdash::CharacterModel* model = character->model.Get();
      hash.Add(static_cast<uint32_t>(model ? model->rigidbodies.size() : 0));
      if (!model) continue;
      for (const auto& body : model->rigidbodies) {
        // The simulated pose: the drawn one trails it by up to a step.
        if (const engine::Rigidbody* rb = body.Get()) hash.Add(rb->position(), rb->rotation());
      }
    }
    return racers;
  }
};

TEST_F(DeterminismTest, ASeededLevel30RaceWithTheBotFingerPassesThroughTheStoredPoses) {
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
      engine::Engine::Frame(kFrameTime);
      if ((frame + 1) % kFramesPerSecond == 0) {
        ASSERT_EQ(AddPoses(hash), kRacers) << "at second " << (frame + 1) / kFramesPerSecond;
      }
    }
    const Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->IsGameStarted()) << "the bot finger never started the play";
    char computed[32];
    std::snprintf(computed, sizeof computed, "0x%016llxull",
                  static_cast<unsigned long long>(hash.value()));
    EXPECT_EQ(hash.value(), checkpoint.hash)
        << "poses after second " << checkpoint.second << ": " << computed;
  }
}

}  // namespace
