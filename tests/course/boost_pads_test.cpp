/*
 * Checks where boost pads are laid on a staircase and how a spawner turns that layout into
 * objects. Most tests build stairs, make an inactive layout for a level, adjust it if needed and
 * then activate it, which generates the pads. Read maps the pad positions back to step numbers and
 * side offsets, so the tests can reason about rows, gaps and lanes. Gems are compared with the
 * pads, since equal tuning must give equal positions.
 */
#include "course/boost_pads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "course/boost_pad.h"
#include "course/boost_pad_spawner.h"
#include "course/course_fixture.h"
#include "course/gems.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "game_flow/level_manager.h"

namespace course_test {
namespace {

using engine::Quaternion;
using engine::Vector3;
using GameFramework::SimpleGame::LevelManager;
using Stepdash::BoostPads;

// The step stays -1 until Read finds the nearest one. The side is signed and positive toward the
// step's right.
struct PlacedPad {
  int step = -1;
  float side = 0;
};

class BoostPadsTest : public CourseTest {
 protected:
  // Returns the layout inactive, because activation generates the pads from the level and tuning
  // set by then. Callers change the tuning first and call SetActive(true) last.
  BoostPads* MakeLayout(Stepdash::Stairs* stairs, int level) {
    LevelManager::levelOverride = level;
    engine::GameObject* object = engine::GameObject::Create("BoostPads");
    object->SetActive(false);
    auto* pads = object->AddComponent<BoostPads>();
    pads->stairs = stairs;
    return pads;
  }

  // Which step each pad lies on and how far to the side, read back from its
  // position; checks the lift and the slope tilt on the way.
  static std::vector<PlacedPad> Read(const Stepdash::Stairs& stairs,
                                     const std::vector<BoostPads::BoostPadDescription>& pads) {
    std::vector<PlacedPad> out;
    for (const auto& pad : pads) {
      PlacedPad placed;
      float best = 1e9f;
      for (int i = 0; i < stairs.StepCount(); ++i) {
        const Vector3 d = pad.position - stairs.steps[static_cast<size_t>(i)].TopCenter();
        // Height is left out since pads float above their step and neighbouring steps differ in
        // height; the nearest step is found in plan view.
        const float horizontal = d.x * d.x + d.z * d.z;
        if (horizontal < best) {
          best = horizontal;
          placed.step = i;
        }
      }
      const Stepdash::StepDescription& step = stairs.steps[static_cast<size_t>(placed.step)];
      const Vector3 offset = pad.position - step.TopCenter();
      EXPECT_NEAR(Vector3::Dot(offset, step.up), stairs.stepHeight, 1e-4f)
          << "lifted one step height";
      EXPECT_NEAR(Vector3::Dot(offset, step.forward), 0, 1e-4f) << "on the step's centre across";
      placed.side = Vector3::Dot(offset, step.right);
      // Local forward runs down the slope, local right stays level.
      const Vector3 down =
          (step.forward * stairs.stepSpacing - step.up * stairs.stepHeight).normalized();
      // Both vectors have unit length, so a dot product of 1 means that they point the same way.
      EXPECT_NEAR(Vector3::Dot(pad.rotation * Vector3(0, 0, 1), down), 1, 1e-4f);
      EXPECT_NEAR(Vector3::Dot(pad.rotation * Vector3(1, 0, 0), step.right), 1, 1e-4f);
      out.push_back(placed);
    }
    return out;
  }
};

// Ten steps of flight give steps 0 to 10. The smallest gap, 10, puts a pad on step 10, where the
// stairs end and cut the row to one; a larger gap lands past the end.
TEST_F(BoostPadsTest, LevelOnesElevenStepsGetAtMostOnePadOnTheLastStep) {
  int withPad = 0;
  for (int level = 1; level <= 300; ++level) {
    engine::Engine::Reset();
    Stepdash::Stairs* stairs = MakeStairs({{10, 0}});
    ASSERT_EQ(stairs->StepCount(), 11);
    BoostPads* pads = MakeLayout(stairs, level);
    pads->gameObject()->SetActive(true);
    ASSERT_TRUE(pads->boostPadsGenerated);
    ASSERT_LE(pads->BoostPadCount(), 1) << "level " << level;
    if (pads->BoostPadCount() == 1) {
      ++withPad;
      EXPECT_EQ(Read(*stairs, pads->BoostPadDescriptions())[0].step, 10) << "level " << level;
    }
  }
  // A first gap of exactly 10 is one draw in twenty.
  EXPECT_GT(withPad, 0);
  // One level in twenty is about 15 of the 300, so the limit of 60 leaves wide room and still
  // catches a pad that appears far too often.
  EXPECT_LT(withPad, 60);
}

TEST_F(BoostPadsTest, RowsRunInOneLaneWithGapsAndAreCutAtTheLastStep) {
  int cutRows = 0;
  for (int level = 1; level <= 40; ++level) {
    engine::Engine::Reset();
    Stepdash::Stairs* stairs = MakeStairs({{60, 3}, {40, -6}, {53, 0}});
    // The three flights give 60 + 40 + 53 + 1 = 154 steps, long enough for several rows on each
    // level.
    const int count = stairs->StepCount();
    BoostPads* pads = MakeLayout(stairs, level);
    pads->gameObject()->SetActive(true);
    const std::vector<PlacedPad> placed = Read(*stairs, pads->BoostPadDescriptions());
    ASSERT_FALSE(placed.empty());
    // Split into rows of consecutive steps.
    std::vector<std::vector<PlacedPad>> rows;
    for (const PlacedPad& p : placed) {
      // A pad joins the current row only if it lies on the very next step. Steps 20, 21, 46 become
      // the rows {20, 21} and {46}.
      if (rows.empty() || p.step != rows.back().back().step + 1) rows.emplace_back();
      rows.back().push_back(p);
    }
    // Starting at -1 makes the first gap equal to the first row's start. Later, a row ending on 25
    // followed by one starting on 46 gives 46 - 26 = 20.
    int previousEnd = -1;
    for (size_t r = 0; r < rows.size(); ++r) {
      SCOPED_TRACE(::testing::Message() << "level " << level << " row " << r);
      const std::vector<PlacedPad>& row = rows[r];
      const int start = row.front().step;
      // The gap counts from the step after the previous row (from 0 for the first).
      const int gap = start - (previousEnd + 1);
      EXPECT_GE(gap, 10);
      EXPECT_LE(gap, 30);
      // A row touching the last step may have lost its tail, so the minimum length of 3 applies
      // just to the other rows.
      const bool cut = row.back().step == count - 1;
      if (cut && row.size() < 3) ++cutRows;
      EXPECT_LE(row.size(), 9u);
      if (!cut) {
        EXPECT_GE(row.size(), 3u);
      }
      std::set<int> lanes;
      // Rounding turns side offsets of -0.25, 0 and 0.25 into lanes -1, 0 and 1. Plain truncation
      // could drop a value just under 1 to lane 0.
      for (const PlacedPad& p : row) lanes.insert(static_cast<int>(std::lround(p.side / 0.25f)));
      ASSERT_EQ(lanes.size(), 1u) << "one lane per row";
      EXPECT_TRUE(*lanes.begin() >= -1 && *lanes.begin() <= 1);
      EXPECT_NEAR(row.front().side, 0.25f * static_cast<float>(*lanes.begin()), 1e-4f);
      previousEnd = row.back().step;
    }
  }
  EXPECT_GT(cutRows, 0) << "some level ends a row at the last step";
}

TEST_F(BoostPadsTest, MidDrawsGiveARowOfSixEveryTwentySteps) {
  Stepdash::Stairs* stairs = MakeStairs({{59, 0}});
  BoostPads* pads = MakeLayout(stairs, 3);
  // Equal bounds fix the gap at 20, and the constant curve fixes the row length at 6. The first
  // row covers 20 to 25, the next starts at 26 + 20 = 46 and ends at 51, and a third would start
  // at 72, past the last step, 59.
  pads->spacingBetweenBoost_min = 20;
  pads->spacingBetweenBoost_max = 20;
  pads->boostLength_probabilityCurve = engine::AnimationCurve::Constant(0, 1, 0.5f);
  pads->gameObject()->SetActive(true);
  std::vector<int> steps;
  for (const PlacedPad& p : Read(*stairs, pads->BoostPadDescriptions())) steps.push_back(p.step);
  EXPECT_EQ(steps, (std::vector<int>{20, 21, 22, 23, 24, 25, 46, 47, 48, 49, 50, 51}));
}

TEST_F(BoostPadsTest, TheSameLevelLaysTheSamePadsAndGemsWithEqualTuningFallOnThem) {
  Stepdash::Stairs* stairs = MakeStairs({{80, 4}, {80, -5}});
  BoostPads* pads = MakeLayout(stairs, 12);
  pads->gameObject()->SetActive(true);
  // This is a copy, so it survives the regeneration below. The size check then shows that
  // generating again replaces the pads instead of adding to them.
  const auto first = pads->boostPadDescriptions;
  pads->GenerateBoostPads();
  ASSERT_EQ(pads->boostPadDescriptions.size(), first.size());

  engine::GameObject* gemObject = engine::GameObject::Create("Gems");
  gemObject->SetActive(false);
  auto* gems = gemObject->AddComponent<Stepdash::Gems>();
  gems->stairs = stairs;
  gemObject->SetActive(true);
  ASSERT_EQ(gems->GemCount(), pads->BoostPadCount());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(pads->boostPadDescriptions[i].position, first[i].position);
    EXPECT_EQ(gems->gemDescriptions[i].position, first[i].position);
  }
  // Their own offset moves the gems off the pads.
  gems->startSeedOffset = 7;
  gems->GenerateGems();
  // A different count is already enough. The loop runs only when the counts match, which keeps its
  // index within both lists.
  bool differs = gems->GemCount() != pads->BoostPadCount();
  for (size_t i = 0; !differs && i < first.size(); ++i)
    differs = !(gems->gemDescriptions[i].position == first[i].position);
  EXPECT_TRUE(differs);
}

TEST_F(BoostPadsTest, AStoredLayoutIsKeptAndAMissingStaircaseLaysNothing) {
  engine::GameObject* object = engine::GameObject::Create("BoostPads");
  object->SetActive(false);
  auto* pads = object->AddComponent<BoostPads>();
  // With the flag set before activation, the stored pad must survive. The explicit call further
  // down ignores the flag and empties the list, as no stairs are assigned.
  pads->boostPadsGenerated = true;
  pads->boostPadDescriptions = {{Vector3(1, 2, 3), Quaternion::Identity()}};
  object->SetActive(true);
  EXPECT_EQ(pads->BoostPadCount(), 1);

  engine::ScopedLogCapture log;
  pads->GenerateBoostPads();
  EXPECT_EQ(pads->BoostPadCount(), 0);
  EXPECT_TRUE(log.Contains("BoostPads : GenerateBoostPads : no stairs set"));
}

TEST_F(BoostPadsTest, TheSpawnerPlacesNamesAndTrimsItsPads) {
  Stepdash::Stairs* stairs = MakeStairs({{120, 2}});
  BoostPads* pads = MakeLayout(stairs, 9);
  pads->gameObject()->SetActive(true);
  // More than three pads guarantees a surplus when the list is later cut to two.
  ASSERT_GT(pads->BoostPadCount(), 3);
  engine::GameObject* root = engine::GameObject::Create("Root");
  auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<Stepdash::BoostPadSpawner>();
  spawner->boostPads = pads;
  spawner->boostPadsRoot = root->transform();
  spawner->boostPadPrefab =
      engine::Template{"Pad", [](engine::GameObject& r) { r.AddComponent<Stepdash::BoostPad>(); }};
  spawner->UpdateBoostPads();
  ASSERT_EQ(spawner->spawnedBoostPadList.size(), static_cast<size_t>(pads->BoostPadCount()));
  for (int i = 0; i < pads->BoostPadCount(); ++i) {
    const Stepdash::BoostPad* pad = spawner->spawnedBoostPadList[static_cast<size_t>(i)].Get();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->gameObject()->name(), "BoostPad (" + std::to_string(i) + ")");
    EXPECT_EQ(pad->transform()->parent(), root->transform());
    EXPECT_LT(
        (pad->Position() - pads->boostPadDescriptions[static_cast<size_t>(i)].position).magnitude(),
        1e-5f);
  }
  // The reference reads as null once its pad is destroyed, so it can show that the pad is gone and
  // not merely dropped from the list.
  const engine::Ref<Stepdash::BoostPad> last = spawner->spawnedBoostPadList.back();
  pads->boostPadDescriptions.resize(2);
  spawner->UpdateBoostPads();
  EXPECT_EQ(spawner->spawnedBoostPadList.size(), 2u);
  EXPECT_EQ(last.Get(), nullptr) << "surplus pads go at once";
}

}  // namespace
}  // namespace course_test
