#include <gtest/gtest.h>

#include <string>

#include "skins/select_skin_layer_index_from_level_index.h"
#include "skins/skin_layer.h"
#include "skins_fixture.h"

namespace skins_test {
namespace {

class LevelThemeTest : public SkinsTest {
 protected:
  void SetUp() override {
    SkinsTest::SetUp();
    engine::GameObject* themes = engine::GameObject::Create("Theme");
    layer = themes->AddComponent<VorAvod::SkinLayer>();
    for (const char* name : {"Classic", "Sunset", "Lagoon", "Dusk"})
      layer->skins.emplace_back(MakeSkin(name));
    byLevel = themes->AddComponent<VorAvod::SelectSkinLayerIndexFromLevelIndex>();
    byLevel->skinLayer = layer;
  }

  VorAvod::SkinLayer* layer = nullptr;
  VorAvod::SelectSkinLayerIndexFromLevelIndex* byLevel = nullptr;
};

TEST_F(LevelThemeTest, TheFirstLevelsShowTheThemesInOrderAndLaterOnesCycleTheStoredOrder) {
  byLevel->shuffledIndicesMapping.shuffledInts = {2, 0, 3, 1, 2, 1};
  // Level L (1-based) is index L - 1.
  const struct {
    int beforeLoop;
    int inLoop;
    int level;
    int theme;
  } cases[] = {
      {0, 0, 1, 0},
      {0, 0, 4, 3},
      {0, 0, 5, 2},
      {0, 0, 6, 0},
      {0, 0, 10, 1},
      {0, 0, 11, 2},
      // Two levels a theme before the loop, three in it; the loop counts
      // from the level after the first N, however long they lasted.
      {2, 3, 2, 0},
      {2, 3, 3, 1},
      {2, 3, 8, 3},
      {2, 3, 9, 0},
      {2, 3, 11, 3},
      {2, 3, 14, 1},
  };
  for (const auto& c : cases) {
    byLevel->changePeriod_beforeLoop = c.beforeLoop;
    byLevel->changePeriod_inLoop = c.inLoop;
    EXPECT_EQ(byLevel->SkinIndexForLevel(c.level - 1), c.theme)
        << "level " << c.level << ", periods " << c.beforeLoop << "/" << c.inLoop;
  }
}

TEST_F(LevelThemeTest, TheStoredOrderComesFromItsSeedAndNeverRepeatsAThemeAcrossALoop) {
  byLevel->shuffledIndexSeed = 7;
  byLevel->InitializedIndexMapping();
  const std::vector<int> first = byLevel->shuffledIndicesMapping.shuffledInts;
  byLevel->InitializedIndexMapping();
  EXPECT_EQ(byLevel->shuffledIndicesMapping.shuffledInts, first);
  ASSERT_GT(first.size(), 4u);
  for (size_t i = 1; i < first.size(); ++i) EXPECT_NE(first[i], first[i - 1]) << "at " << i;
  // An empty order leaves the layer to clamp: the last theme.
  byLevel->shuffledIndicesMapping.shuffledInts.clear();
  layer->SetSelectedSkinIndex(byLevel->SkinIndexForLevel(20));
  EXPECT_EQ(layer->SelectedSkinIndex(), 3);
}

}  // namespace
}  // namespace skins_test
