/*
 * Picks a layer's skin from the level number: in order until the skins run out, then through a
 * shuffled mapping. `InitializedIndexMapping` has to run before looping levels are looked up,
 * because loading a game does not build the mapping.
 */
#include "skins/select_skin_layer_index_from_level_index.h"

#include <numeric>
#include <vector>

#include "engine/core/random.h"
#include "game_flow/level_manager.h"
#include "skins/skin_layer.h"

namespace VorAvod {
namespace {

int ByPeriod(int value, int period) {
  // A period of 0 means no division, so the index moves on with every level.
  if (period == 0) return value;
  if (period == -1) return -value;
  return value / period;
}

}  // namespace

int SelectSkinLayerIndexFromLevelIndex::SkinIndexForLevel(int a_iLevelIndex) const {
  const SkinLayer* layer = skinLayer.Get();
  const int count = layer ? layer->SkinCount() : 0;
  int index = ByPeriod(a_iLevelIndex, changePeriod_beforeLoop);
  if (index >= count) {
    const int inLoop = ByPeriod(a_iLevelIndex - count, changePeriod_inLoop);
    // With 4 skins and both periods 1, level index 6 is past the end, gives `inLoop` 2 and asks
    // the mapping for position 6.
    index = shuffledIndicesMapping.GetMappedIndex(count + inLoop, count);
  }
  return index;
}

void SelectSkinLayerIndexFromLevelIndex::InitializedIndexMapping() {
  const SkinLayer* layer = skinLayer.Get();
  std::vector<int> indices(static_cast<size_t>(layer ? layer->SkinCount() : 0));
  std::iota(indices.begin(), indices.end(), 0);
  // Seeding makes the shuffle repeatable, and restoring the saved state keeps it from disturbing
  // the game's other random draws.
  const engine::Random::State saved = engine::Random::GetState();
  engine::Random::InitState(shuffledIndexSeed);
  shuffledIndicesMapping = RevUravorade::ShuffledIntMapping(differentLoopCount, indices);
  engine::Random::SetState(saved);
}

void SelectSkinLayerIndexFromLevelIndex::OnLoadGame() {
  currentLevelIndex = GameFramework::SimpleGame::LevelManager::Level() - 1;
  if (SkinLayer* layer = skinLayer.Get()) {
    const int index = SkinIndexForLevel(currentLevelIndex);
    // A layer already at that index still puts its skin in place.
    if (index == layer->SelectedSkinIndex()) {
      layer->SelectSkin();
    } else {
      layer->SetSelectedSkinIndex(index);
    }
  }
}

}  // namespace VorAvod
