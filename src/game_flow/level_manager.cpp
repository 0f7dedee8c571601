#include "game_flow/level_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/key_value_store.h"
#include "game_flow/game.h"

namespace GameFramework::SimpleGame {

int LevelManager::Level() {
  if (levelOverride) return std::max(1, *levelOverride);
  const int stored = engine::KeyValueStore::GetInt(level_keySave, 1);
  if (stored < 1) {
    // Only a hand-edited or damaged store gets here; no course has such a number.
    engine::Log::Warning("LevelManager : Level : stored level " + std::to_string(stored) +
                         " is below 1; playing level 1");
    return 1;
  }
  return stored;
}

void LevelManager::SetLevel(int level) {
  if (levelOverride) {
    levelOverride = level;
    return;
  }
  engine::KeyValueStore::SetInt(level_keySave, level);
}

int LevelManager::Level_WithoutSkip() {
  LevelManager* manager = Instance();
  return manager ? manager->ComputeLevelWithoutSkip(Level()) : Level();
}

bool LevelManager::UseLeveling() {
  LevelManager* manager = Instance();
  return manager && manager->leveling;
}

void LevelManager::SetRandomSeedToLevelIndex_WithoutSkip(int level1_seed) {
  // Wrapping addition: a large designer seed must not overflow into undefined behaviour.
  const auto seed = static_cast<uint32_t>(level1_seed) + static_cast<uint32_t>(Level_WithoutSkip());
  engine::Random::InitState(static_cast<int>(seed));
}

void LevelManager::ReseedFromTickCount() {
  if (reseedOverride) {
    engine::Random::InitState(*reseedOverride);
  } else {
    engine::Random::InitStateFromTickCount();
  }
}

int LevelManager::ComputeLevelWithoutSkip(int levelWithSkip) const {
  if (levelsToSkip.empty()) return levelWithSkip;
  // One walk in ascending order steps over runs of consecutive skips; a
  // list given out of order or with repeats would land on a skipped course
  // or step too far, so the walk uses a sorted copy without repeats.
  std::vector<int> skips(levelsToSkip);
  std::sort(skips.begin(), skips.end());
  skips.erase(std::unique(skips.begin(), skips.end()), skips.end());
  int level = levelWithSkip;
  for (int skipped : skips) {
    if (skipped >= 1 && skipped <= level && level < INT_MAX) ++level;
  }
  return level;
}

void LevelManager::ResetOverrides() {
  levelOverride.reset();
  reseedOverride.reset();
}

void LevelManager::OnAwake() {
  GameBehaviourSingletonTemplate::OnAwake();
  if (!IsSingletonHolder()) return;
  levelCompletedEndSubscription_ =
      engine::Subscription(Game::onLevelCompletedEnd, [this] { OnLevelCompletedEnd(); });
}

void LevelManager::OnAwakeEnd() {
  levelCompletedEndSubscription_.Reset();
  GameBehaviourSingletonTemplate::OnAwakeEnd();
}

void LevelManager::OnStart() { onUseLevelingChange.Raise(); }

void LevelManager::OnLevelCompletedEnd() {
  const int level = Level();
  SetLevel(level < INT_MAX ? level + 1 : level);
}

}  // namespace GameFramework::SimpleGame
