/*
 * Checks how a staircase is drawn at random from the level number: how many steps it gets, how
 * they are split into flights, how far the flights turn, and which seed is used. Each test sets
 * the level and any tuning first, because the generator does its work at the moment its object is
 * activated. The results are then read from the staircase's list of flights and its computed
 * steps. The level override and the random generator are static state, and a second course in the
 * same test needs an engine reset first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "course/stairs.h"
#include "course/stairs_generator.h"
#include "course/stairs_generator_manager.h"
#include "course_fixture.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/math/animation_curve.h"
#include "game_flow/level_manager.h"

namespace course_test {
namespace {

using GameFramework::SimpleGame::LevelManager;
using Stepdash::FlightOfSteps;
using Stepdash::Stairs;
using Stepdash::StairsGenerator;
using Stepdash::StairsGeneratorManager;

// Gives the tests one way to build a course, so that the order of creation, on which the result
// depends, is kept in a single place.
class StairsGenerationTest : public CourseTest {
 protected:
  /// A manager (tuned by `tune`), a staircase and its generator, created in
  /// the race scene's order; the generator runs as it is created.
  Stairs* Generate(int level, void (*tune)(StairsGeneratorManager&) = nullptr) {
    // Set before anything is created, since the generator reads the level while it is being
    // activated further down.
    LevelManager::levelOverride = level;
    engine::GameObject* managerObject = engine::GameObject::Create("StairsGeneratorManager");
    // Tuning happens while the manager is inactive, so its values are in place before it is
    // switched on and before the generator looks for it.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<StairsGeneratorManager>();
    if (tune) tune(*manager);
    managerObject->SetActive(true);
    engine::GameObject* stairsObject = engine::GameObject::Create("Stairs");
    auto* stairs = stairsObject->AddComponent<Stairs>();
    // The staircase was added while its object was active and is already set up. The object is
    // switched off just for adding the generator, so that its `stairs` link is set before it runs;
    // switching it on again starts the generation.
    stairsObject->SetActive(false);
    auto* generator = stairsObject->AddComponent<StairsGenerator>();
    generator->stairs = stairs;
    stairsObject->SetActive(true);
    return stairs;
  }

  static std::vector<int> Lengths(const Stairs& stairs) {
    std::vector<int> lengths;
    for (const FlightOfSteps& flight : stairs.flightOfStepsList)
      lengths.push_back(flight.stepCount);
    return lengths;
  }

  static void ExpectSameFlights(const std::vector<FlightOfSteps>& a,
                                const std::vector<FlightOfSteps>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].stepCount, b[i].stepCount) << i;
      EXPECT_EQ(a[i].curvatureInDegree, b[i].curvatureInDegree) << i;
    }
  }

  // A second staircase destroys its own object while the first one lives, so a test that builds
  // another course has to reset first. Pointers from before the reset must not be used after it.
  void Rebuild() { engine::Engine::Reset(); }
};

TEST_F(StairsGenerationTest, StepCountGrowsWithTheLevelUpToTheCap) {
  struct Case {
    int level;
    int steps;
  };
  // The count is 10 steps a level plus the first step: level 2 gives 2 * 10 + 1 = 21. Level 30
  // reaches 301 and later levels stay there. INT_MAX is included because ten times that level does
  // not fit in an int.
  const Case cases[] = {{1, 11},   {2, 21},     {29, 291},     {30, 301},
                        {31, 301}, {1000, 301}, {INT_MAX, 301}};
  for (const Case& c : cases) {
    Rebuild();
    const Stairs* stairs = Generate(c.level);
    EXPECT_EQ(stairs->StepCount(), c.steps) << "level " << c.level;
    int sum = 0;
    for (const FlightOfSteps& flight : stairs->flightOfStepsList) {
      // Drawn lengths run from 5 to 15, but the last flight is cut to what is left, so it may be
      // as short as one step.
      EXPECT_GE(flight.stepCount, 1);
      EXPECT_LE(flight.stepCount, 15);
      EXPECT_LE(std::fabs(flight.curvatureInDegree), 25.0f);
      sum += flight.stepCount;
    }
    // The first step of the staircase belongs to no flight, hence the one added to the sum.
    EXPECT_EQ(sum + 1, c.steps);
  }
}

TEST_F(StairsGenerationTest, SameLevelSameCourseNextLevelAnother) {
  // Copies: a rebuild frees the staircase.
  const Stairs* first = Generate(30);
  const std::vector<FlightOfSteps> firstFlights = first->flightOfStepsList;
  const engine::Vector3 firstFoot = first->LastStep().bottomFrontCenter;
  Rebuild();
  const Stairs* again = Generate(30);
  ExpectSameFlights(firstFlights, again->flightOfStepsList);
  EXPECT_EQ(again->LastStep().bottomFrontCenter, firstFoot);
  Rebuild();
  // Level 31 is past the cap and has as many steps as level 30, so a different foot can come only
  // from a different seed, not from a longer course.
  const Stairs* next = Generate(31);
  EXPECT_EQ(next->StepCount(), 301);
  EXPECT_NE(next->LastStep().bottomFrontCenter, firstFoot);
}

TEST_F(StairsGenerationTest, SeedIsTheLevelWithoutSkipsAndTheLengthTheStoredLevel) {
  // Stored level 2 with course 2 skipped builds course 3 at the length of level 2.
  engine::GameObject* levels = engine::GameObject::Create("LevelManager");
  levels->SetActive(false);
  levels->AddComponent<LevelManager>()->levelsToSkip = {2};
  levels->SetActive(true);
  const Stairs* skipped = Generate(2);
  const std::vector<FlightOfSteps> skippedFlights = skipped->flightOfStepsList;
  EXPECT_EQ(skipped->StepCount(), 21);

  // Course 3 drawn for 21 steps by hand, from the same seed.
  engine::Random::InitState(3);
  int sum = 0;
  size_t index = 0;
  while (sum < 20) {
    // The upper bound of an integer Range is left out, so 16 allows lengths up to 15.
    int n = engine::Random::Range(5, 16);
    // The cut comes after the draw and uses no random number: with 14 steps laid and 9 drawn, the
    // flight becomes 6.
    if (sum + n > 20) n = 20 - sum;
    const float f = engine::Random::value();
    const float sign = engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    // Stops the test before it reads past the end if the generator made fewer flights than
    // expected.
    ASSERT_LT(index, skippedFlights.size());
    EXPECT_EQ(skippedFlights[index].stepCount, n);
    EXPECT_FLOAT_EQ(skippedFlights[index].curvatureInDegree, f * 25 * sign);
    sum += n;
    ++index;
  }
  EXPECT_EQ(index, skippedFlights.size());
}

TEST_F(StairsGenerationTest, FlightsAreCutToFitTheTotal) {
  // Level 1 asks for 12 steps after the first. With minimum and maximum both 5 each draw is 5, and
  // after 5 + 5 there is room for 2.
  const Stairs* stairs = Generate(1, [](StairsGeneratorManager& m) {
    m.level1StepCount = 12;
    m.segmentStepCountMin = 5;
    m.segmentStepCountMax = 5;
  });
  EXPECT_EQ(Lengths(*stairs), (std::vector<int>{5, 5, 2}));
}

TEST_F(StairsGenerationTest, TheCurveShapesTheTurns) {
  struct Case {
    engine::AnimationCurve curve;
    float magnitude;
  };
  const Case cases[] = {{engine::AnimationCurve::Constant(0, 1, 0), 0},
                        {engine::AnimationCurve::Constant(0, 1, 1), 25}};
  for (const Case& c : cases) {
    Rebuild();
    // Generate takes a plain function pointer, so the lambda cannot capture the loop variable. A
    // static carries the curve into it and is given a new value for each case.
    static engine::AnimationCurve curve;
    curve = c.curve;
    const Stairs* stairs =
        Generate(30, [](StairsGeneratorManager& m) { m.curvatureProbabiltyCurve = curve; });
    bool left = false;
    bool right = false;
    for (const FlightOfSteps& flight : stairs->flightOfStepsList) {
      EXPECT_FLOAT_EQ(std::fabs(flight.curvatureInDegree), c.magnitude);
      left = left || flight.curvatureInDegree < 0;
      right = right || flight.curvatureInDegree > 0;
    }
    // With a flat curve at 0 no flight turns at all, so the sides are checked for the other case.
    // There, 300 steps in flights of at most 15 make 20 flights or more, plenty for both sides to
    // turn up.
    if (c.magnitude > 0) {
      EXPECT_TRUE(left && right) << "turns go both ways";
    }
  }
}

TEST_F(StairsGenerationTest, FlightLengthsBelowOneStepStillEnd) {
  struct Case {
    int min;
    int max;
  };
  // A length of zero or less would add nothing to the total and the drawing would go on for good,
  // so each flight must count at least one step. The last range also allows usable lengths of 1
  // and 2.
  const Case cases[] = {{0, 0}, {-5, -1}, {-3, 2}};
  for (const Case& c : cases) {
    Rebuild();
    engine::ScopedLogCapture log;
    static Case tuning;
    tuning = c;
    const Stairs* stairs = Generate(3, [](StairsGeneratorManager& m) {
      m.segmentStepCountMin = tuning.min;
      m.segmentStepCountMax = tuning.max;
    });
    EXPECT_EQ(stairs->StepCount(), 31) << c.min << ".." << c.max;
    for (const FlightOfSteps& flight : stairs->flightOfStepsList) EXPECT_GE(flight.stepCount, 1);
    // One warning is expected for the whole course, although many flights fall below one step. The
    // mixed range is left out of this check.
    if (c.max < 1) {
      EXPECT_EQ(log.Count(engine::LogLevel::Warning, "StairsGenerator : GenerateStairs : flight"),
                1);
    }
  }
}

TEST_F(StairsGenerationTest, NoStepsAfterTheFirstWhenTheTotalIsZero) {
  const Stairs* stairs = Generate(1, [](StairsGeneratorManager& m) { m.level1StepCount = 0; });
  EXPECT_TRUE(stairs->flightOfStepsList.empty());
  EXPECT_EQ(stairs->StepCount(), 1);
}

TEST_F(StairsGenerationTest, WithoutTheManagerTheGeneratorWarnsAndLeavesTheStairs) {
  LevelManager::levelOverride = 5;
  engine::ScopedLogCapture log;
  engine::GameObject* stairsObject = engine::GameObject::Create("Stairs");
  auto* stairs = stairsObject->AddComponent<Stairs>();
  // The list is filled in after the staircase was set up, so the steps have to be computed by
  // hand: 2 and the first one make 3. Level 5 would give 51, so the final count shows that the
  // generator changed nothing.
  stairs->flightOfStepsList = {{2, 0}};
  stairs->ComputeStairsInfos();
  stairsObject->SetActive(false);
  stairsObject->AddComponent<StairsGenerator>()->stairs = stairs;
  stairsObject->SetActive(true);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "StairsGenerator : GenerateStairs : no StairsGeneratorManager"),
            1);
  EXPECT_EQ(stairs->StepCount(), 3);
}

TEST_F(StairsGenerationTest, TheGeneratorLeavesTheRandomGeneratorOffTheLevelSeed) {
  // The override must be set before Generate, which re-seeds from it once the layout is done. The
  // two states match only if no number is drawn after that.
  LevelManager::reseedOverride = 12345;
  Generate(30);
  const engine::Random::State after = engine::Random::GetState();
  engine::Random::InitState(12345);
  EXPECT_EQ(after, engine::Random::GetState()) << "re-seeded after the layout";
}

}  // namespace
}  // namespace course_test
