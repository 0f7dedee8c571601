#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "characters/character_manager.h"
#include "course/jump_link.h"
#include "course/physics_utility.h"
#include "course/stairs.h"
#include "course/stairs_generator.h"
#include "course/stairs_generator_manager.h"
#include "course/stairs_jump_links.h"
#include "course/stairs_jump_links_generator.h"
#include "course_fixture.h"
#include "game_flow/level_manager.h"

namespace course_test {
namespace {

using engine::Vector3;
using Stepdash::JumpLink;
using Stepdash::PhysicsUtility;
using Stepdash::Stairs;
using Stepdash::Stairs_JumpLinks;
using Stepdash::StairsJumpLinksGenerator;
using Stepdash::StepDescription;

/// The character tuning's default forward speed.
constexpr float kSpeed = 6;

class JumpLinksTest : public CourseTest {
 protected:
  /// Links component on `stairs` and a generator tuned by `tune`, which runs
  /// as it is created.
  StairsJumpLinksGenerator* Links(Stairs* stairs, int minSpace = 20, float minAngle = 45,
                                  float maxAngle = 70, float speed = kSpeed) {
    auto* tuning =
        engine::GameObject::Create("CharacterManager")->AddComponent<Stepdash::CharacterManager>();
    tuning->moveForwardSpeed = speed;
    engine::GameObject* object = stairs->gameObject();
    object->SetActive(false);
    auto* links = object->AddComponent<Stairs_JumpLinks>();
    links->stairs = stairs;
    stairs->stairs_JumpLinks = links;
    auto* generator = object->AddComponent<StairsJumpLinksGenerator>();
    generator->characterManager = tuning;
    generator->stairs = stairs;
    generator->minSpaceBetweenLinkStart = minSpace;
    generator->minJumpTurnAngle = minAngle;
    generator->maxJumpTurnAngle = maxAngle;
    object->SetActive(true);
    return generator;
  }

  static std::vector<int> Starts(const Stairs& stairs) {
    std::vector<int> starts;
    for (const JumpLink& link : stairs.stairs_JumpLinks->JumpLinks())
      starts.push_back(link.startStepIndex);
    return starts;
  }

  /// The generated course of a level, as the race scene builds it.
  Stairs* Course(int level) {
    GameFramework::SimpleGame::LevelManager::levelOverride = level;
    engine::GameObject::Create("Manager")->AddComponent<Stepdash::StairsGeneratorManager>();
    Stairs* stairs = MakeStairs({});
    engine::GameObject* object = stairs->gameObject();
    object->SetActive(false);
    object->AddComponent<Stepdash::StairsGenerator>()->stairs = stairs;
    object->SetActive(true);
    return stairs;
  }

  /// A step whose top centre is `top` (zero length and height), heading +z.
  static StepDescription At(Vector3 top) {
    return StepDescription(top, {0, 0, 1}, {0, 1, 0}, 0, 1, 0, 0);
  }
};

TEST(PhysicsUtilityTest, FallDurations) {
  const float g = PhysicsUtility::DefaultGravity();
  EXPECT_GT(g, 0);
  EXPECT_FLOAT_EQ(PhysicsUtility::ComputeFallDuration_NoInitialVelocity(2 * g), 2);
  EXPECT_FLOAT_EQ(PhysicsUtility::ComputeFallDuration(0.5f * g, 0), 1);
  // Falling already at g per second: h = g t + g t^2 / 2 is 1.5 g at t = 1.
  EXPECT_FLOAT_EQ(PhysicsUtility::ComputeFallDuration(1.5f * g, g), 1);
}

TEST_F(JumpLinksTest, StraightStaircaseHasNoLink) {
  Stairs* stairs = MakeStairs({{300, 0}});
  Links(stairs);
  EXPECT_TRUE(stairs->stairs_JumpLinks->JumpLinks().empty());
}

TEST_F(JumpLinksTest, EveryBoundIsInclusive) {
  // Falls of exactly 2 and 4 seconds, straight ahead (angle bounds [0, 0]),
  // landing exactly the radius short of or beyond the predicted distance.
  const float g = PhysicsUtility::DefaultGravity();
  const float low = 2 * g;   // 2 s
  const float high = 8 * g;  // 4 s
  struct Case {
    Vector3 end;
    float speed;
    bool linked;
  };
  const Case cases[] = {
      {{0, -low, 2 * kSpeed - 2}, kSpeed, true},
      {{0, -low, 2 * kSpeed + 2}, kSpeed, true},
      {{0, -high, 4 * kSpeed - 2}, kSpeed, true},
      {{0, -low, 2 * kSpeed - 2.5f}, kSpeed, false},
      {{0, -low * 0.9f, 2 * kSpeed}, kSpeed, false},
      {{0, -high * 1.1f, 4 * kSpeed}, kSpeed, false},
      {{0.5f, -low, 2 * kSpeed}, kSpeed, false},  // off the heading
      {{0, -low, 6}, 3, true},                    // the tuning's speed sets the reach
      {{0, -low, 2 * kSpeed}, 3, false},
  };
  for (const Case& c : cases) {
    engine::Engine::Reset();
    Stairs* stairs = MakeStairs({});
    stairs->steps = {At({0, 0, 0}), At(c.end)};
    Links(stairs, 20, 0, 0, c.speed);
    EXPECT_EQ(stairs->stairs_JumpLinks->JumpLinks().size(), c.linked ? 1u : 0u)
        << c.end.x << ", " << c.end.y << ", " << c.end.z << " at " << c.speed;
  }
}

TEST_F(JumpLinksTest, EachStartLinksToTheNearestQualifyingStep) {
  // Steps 2 and 3 both qualify from step 0; step 3 also qualifies from step 1.
  const float g = PhysicsUtility::DefaultGravity();
  struct Case {
    int spacing;
    std::vector<std::pair<int, int>> links;
  };
  const Case cases[] = {{20, {{0, 2}}}, {1, {{0, 2}, {1, 3}}}};
  for (const Case& c : cases) {
    engine::Engine::Reset();
    Stairs* stairs = MakeStairs({});
    stairs->steps = {At({0, 0, 0}), At({0, -1, 1}), At({0, -2.5f * g, 12}), At({0, -3 * g, 14.5f})};
    Links(stairs, c.spacing, 0, 0);
    std::vector<std::pair<int, int>> made;
    for (const JumpLink& link : stairs->stairs_JumpLinks->JumpLinks()) {
      made.emplace_back(link.startStepIndex, link.endStepIndex);
    }
    EXPECT_EQ(made, c.links) << "spacing " << c.spacing;
  }
}

TEST_F(JumpLinksTest, SpacingSkipsTheStartsAfterALink) {
  // Which starts qualify does not depend on the spacing, so the spaced links
  // are the unspaced ones thinned: the first, then each first start at least
  // `spacing` after the previous one.
  Stairs* stairs = Course(30);
  StairsJumpLinksGenerator* generator = Links(stairs, 1);
  const std::vector<int> every = Starts(*stairs);
  ASSERT_GT(every.size(), 3u) << "the level 30 course has bends to jump across";
  bool consecutive = false;
  for (size_t i = 1; i < every.size(); ++i)
    consecutive = consecutive || every[i] == every[i - 1] + 1;
  EXPECT_TRUE(consecutive) << "with a spacing of 1, neighbouring starts both get a link";

  for (int spacing : {0, 20, 35}) {
    generator->minSpaceBetweenLinkStart = spacing;
    generator->Generate();
    std::vector<int> expected;
    for (int start : every) {
      if (spacing < 2 || expected.empty() || start >= expected.back() + spacing)
        expected.push_back(start);
    }
    EXPECT_EQ(Starts(*stairs), expected) << "spacing " << spacing;
  }
  for (const JumpLink& link : stairs->stairs_JumpLinks->JumpLinks()) {
    EXPECT_GT(link.endStepIndex, link.startStepIndex);
    EXPECT_LT(link.endStepIndex, stairs->StepCount());
  }
}

TEST_F(JumpLinksTest, LookupByStartStep) {
  Stairs* stairs = Course(30);
  Links(stairs);
  Stairs_JumpLinks* links = stairs->stairs_JumpLinks.Get();
  ASSERT_FALSE(links->JumpLinks().empty());
  links->FillDictionary();
  for (const JumpLink& link : links->JumpLinks()) {
    const std::vector<JumpLink>& found = links->GetJumpLinks(link.startStepIndex);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].endStepIndex, link.endStepIndex);
  }
  const int unlinked = links->JumpLinks().front().startStepIndex + 1;
  EXPECT_TRUE(links->GetJumpLinks(unlinked).empty());
  EXPECT_TRUE(links->GetJumpLinks(-3).empty());
  // Filling again keeps what is there: every start now has two entries.
  links->FillDictionary();
  EXPECT_EQ(links->GetJumpLinks(links->JumpLinks().front().startStepIndex).size(), 2u);
}

TEST_F(JumpLinksTest, MissingReferencesAreSkippedWithAWarning) {
  engine::ScopedLogCapture log;
  Stairs* stairs = MakeStairs({{4, 20}});
  engine::GameObject* object = engine::GameObject::Create("Generator");
  object->AddComponent<StairsJumpLinksGenerator>();
  EXPECT_EQ(
      log.Count(engine::LogLevel::Warning, "StairsJumpLinksGenerator : GenerateLinks : no stairs"),
      1);
  object->SetActive(false);
  auto* generator = object->AddComponent<StairsJumpLinksGenerator>();
  generator->stairs = stairs;
  object->SetActive(true);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "have no jump links component"), 1);

  // The links of a staircase stay as they are without the character tuning.
  Links(stairs, 20, 0, 180);
  StairsJumpLinksGenerator* untuned =
      engine::GameObject::Create("Untuned")->AddComponent<StairsJumpLinksGenerator>();
  stairs->stairs_JumpLinks->jumpLinks = {JumpLink{1, 3}};
  untuned->stairs = stairs;
  untuned->Generate();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no character manager set"), 1);
  EXPECT_EQ(stairs->stairs_JumpLinks->JumpLinks().size(), 1u);
}

}  // namespace
}  // namespace course_test
