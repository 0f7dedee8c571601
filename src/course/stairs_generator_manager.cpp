/*
 * Supplies the step total of a level and brackets layout draws: one static call seeds the global
 * generator, the other reseeds it afterwards. The static calls reach the tuning through the
 * singleton, which is claimed on Awake and released on destruction.
 */
#include "course/stairs_generator_manager.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/singleton.h"
#include "game_flow/level_manager.h"

namespace Stepdash {

using GameFramework::SimpleGame::LevelManager;

StairsGeneratorManager* StairsGeneratorManager::Instance() {
  return engine::Singleton<StairsGeneratorManager>::instance();
}

void StairsGeneratorManager::SetRandomSeedToGeneratorSeed(int startSeedOffset) {
  const StairsGeneratorManager* manager = Instance();
  const int startSeed = manager ? manager->startSeed : 0;
  // Seeds wrap like the level manager's addition; a signed overflow would be
  // undefined.
  const auto seed = static_cast<int32_t>(static_cast<uint32_t>(startSeedOffset) +
                                         static_cast<uint32_t>(startSeed));
  LevelManager::SetRandomSeedToLevelIndex_WithoutSkip(seed);
}

void StairsGeneratorManager::ClearRandomSeed() { LevelManager::ReseedFromTickCount(); }

int StairsGeneratorManager::TotalStepCount(int level) const {
  // In 64 bits: a high level times the increase would overflow an int.
  const int64_t total = static_cast<int64_t>(level1StepCount) +
                        static_cast<int64_t>(stepCountIncreaseByLevel) * (int64_t{level} - 1);
  // With the default tuning, level 4 gives 10 + 10 * 3 = 40 and level 31 gives 310, cut to 300. A
  // negative cap counts as 0, since clamp needs its upper bound no lower than its lower one.
  return static_cast<int>(std::clamp<int64_t>(total, 0, std::max(maxStepCount, 0)));
}

void StairsGeneratorManager::Awake() { engine::Singleton<StairsGeneratorManager>::Claim(this); }

void StairsGeneratorManager::OnDestroy() {
  engine::Singleton<StairsGeneratorManager>::Release(this);
}

}  // namespace Stepdash
