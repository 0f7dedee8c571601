#include "course/held_stick_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/character_manager.h"
#include "course/jump_link_route.h"
#include "course/landing_prediction.h"
#include "course/stairs.h"
#include "course/stairs_jump_links.h"
#include "course_fixture.h"

namespace course_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using Stepdash::HeldStickOutcome;
using Stepdash::HeldStickRun;
using Stepdash::JumpLink;

// A hairpin of unit steps a unit high: ten straight down +z (step i's top
// at height -i), a half turn to the right over nine, then thirty straight
// back down -z, 5.67 units to the right of the first ten and far below
// them: the inside of the bend is a drop onto the flight coming back.
class HeldStickRunTest : public CourseTest {
 protected:
  void SetUp() override {
    CourseTest::SetUp();
    tuning =
        engine::GameObject::Create("CharacterManager")->AddComponent<Stepdash::CharacterManager>();
    stairs = MakeStairs({{10, 0}, {9, 20}, {30, 0}}, 1, 1, 1);
  }
  const std::vector<Stepdash::StepDescription>& Steps() const { return stairs->StepDescriptions(); }
  HeldStickOutcome RunFrom(int step, Vector2 stick) const {
    return HeldStickRun::Run(Steps(), *tuning, HeldStickRun::OnStep(Steps(), step), stick, {});
  }

  Stepdash::CharacterManager* tuning = nullptr;
  Stepdash::Stairs* stairs = nullptr;
};

TEST_F(HeldStickRunTest, AHeldStickRunsOffTheEdgeAndComesDownWhereTheFallMeetsAStep) {
  // A slow run sliding right leaves step 2 over its right edge and falls
  // from rest onto the flight coming back.
  const HeldStickOutcome run = RunFrom(2, {0.75f, 0.1f});
  ASSERT_TRUE(run.leftTheStairs);
  EXPECT_EQ(run.takeOffStepIndex, 2);
  EXPECT_NEAR(run.takeOffPoint.x, 0.5f, 0.1f) << "the feet leave over the right edge";
  EXPECT_EQ(run.takeOffPoint.y, -2.0f);
  ASSERT_EQ(run.landingStepIndex, 28);
  EXPECT_TRUE(Stepdash::LandingPredictor::IsOverStep(Steps()[28], run.landingPoint, 0));
  EXPECT_NEAR(run.landingPoint.y, -28.0f, 1e-3f) << "the feet meet the step's top";
  // Free fall from rest through 26 units: sqrt(2 * 26 / 9.81) s.
  EXPECT_NEAR(run.seconds - run.takeOffSeconds, std::sqrt(2 * 26 / 9.81f), 0.03f);

  struct Case {
    const char* what;
    Vector2 stick;
    bool leaves;
    int landing;  // -1: none
  };
  const std::vector<Case> others{
      // Too slow to reach the bend in the time the run is given.
      {"a crawl straight on", {0, 0.1f}, false, -1},
      // Down the straight flight one unit drop after another (running on,
      // not landings), then straight off the bend into nothing.
      {"straight on at full speed", {0, 1}, true, -1},
      // Sliding out this fast it flies over the flight coming back.
      {"full right at full speed", {1, 1}, true, -1},
  };
  for (const Case& c : others) {
    SCOPED_TRACE(c.what);
    const HeldStickOutcome other = RunFrom(2, c.stick);
    EXPECT_EQ(other.leftTheStairs, c.leaves);
    EXPECT_EQ(other.landingStepIndex, c.landing);
  }
}

TEST_F(HeldStickRunTest, ALinkHasARouteOnlyWhenAHeldStickComesDownNearItsEnd) {
  const auto route = Stepdash::JumpLinkRoute::Find(Steps(), *tuning, JumpLink{2, 28}, 3);
  ASSERT_TRUE(route.has_value());
  EXPECT_LE(std::abs(route->landingStepIndex - 28), 3);
  EXPECT_GE(route->takeOffStepIndex, 2);
  EXPECT_LE(route->stick.sqrMagnitude(), 1.0001f) << "a finger's stick";
  EXPECT_GT(route->stick.x, 0) << "towards the inside of the bend";
  // The stick found, held from the start step, does what the route says,
  // and the drawn arc runs from the take-off to the landing.
  const HeldStickOutcome again = RunFrom(2, route->stick);
  EXPECT_EQ(again.landingStepIndex, route->landingStepIndex);
  ASSERT_GE(route->arc.size(), 2u);
  EXPECT_LT((route->arc.front() - route->takeOffPoint).magnitude(), 0.2f);
  EXPECT_LT((route->arc.back() - route->landingPoint).magnitude(), 1e-3f);

  // 43 units of fall take 2.96 s, and the end is 19 units away: more than a
  // full stick's 6 units a second covers.
  EXPECT_FALSE(Stepdash::JumpLinkRoute::Find(Steps(), *tuning, JumpLink{2, 45}, 3).has_value());
}

TEST_F(HeldStickRunTest, ARouteLookedForAFewSticksAtATimeIsTheOneFoundAtOnce) {
  for (const JumpLink link : {JumpLink{2, 28}, JumpLink{2, 45}}) {
    const auto whole = Stepdash::JumpLinkRoute::Find(Steps(), *tuning, link, 3);
    for (const int slice : {1, 4, 7, 1000}) {
      SCOPED_TRACE(::testing::Message()
                   << "link to " << link.endStepIndex << ", " << slice << " sticks a slice");
      Stepdash::JumpLinkRoute::Search search(Steps(), *tuning, link, 3);
      int slices = 1;
      while (!search.Advance(slice)) {
        EXPECT_FALSE(search.Result().has_value()) << "no answer before the look is over";
        ++slices;
      }
      // About 60 sticks reach no further than a full stick.
      if (slice == 1) {
        EXPECT_GT(slices, 50);
      } else if (slice == 1000) {
        EXPECT_EQ(slices, 1);
      }
      const auto sliced = search.Result();
      ASSERT_EQ(sliced.has_value(), whole.has_value());
      if (!whole) continue;
      EXPECT_EQ(sliced->stick.x, whole->stick.x);
      EXPECT_EQ(sliced->stick.y, whole->stick.y);
      EXPECT_EQ(sliced->takeOffStepIndex, whole->takeOffStepIndex);
      EXPECT_EQ(sliced->landingStepIndex, whole->landingStepIndex);
      EXPECT_EQ(sliced->arc.size(), whole->arc.size());
    }
  }
}

TEST_F(HeldStickRunTest, ARouteAskedForWhileItsLookIsUnderWayIsFinishedAtOnce) {
  auto* links = stairs->gameObject()->AddComponent<Stepdash::Stairs_JumpLinks>();
  links->stairs = stairs;
  links->characterManager = tuning;
  links->heldStickLandingTolerance = 3;
  links->onlyLinksAPlayerCanMake = true;
  links->jumpLinks = {JumpLink{2, 28}, JumpLink{3, 45}};
  const auto whole = Stepdash::JumpLinkRoute::Find(Steps(), *tuning, links->jumpLinks[0], 3);
  ASSERT_TRUE(whole.has_value());
  EXPECT_FALSE(links->PrepareRoute(links->jumpLinks[0], 4)) << "4 sticks find no route yet";
  EXPECT_FALSE(links->PrepareRoute(links->jumpLinks[1], 4));
  // An opponent or the finger asks now: the same route, and no look is left.
  const Stepdash::JumpLinkRoute* route = links->Route(links->jumpLinks[0]);
  ASSERT_NE(route, nullptr);
  EXPECT_EQ(route->stick.x, whole->stick.x);
  EXPECT_EQ(route->stick.y, whole->stick.y);
  EXPECT_EQ(route->landingStepIndex, whole->landingStepIndex);
  EXPECT_TRUE(links->PrepareRoute(links->jumpLinks[0], 1));
  EXPECT_FALSE(links->Counts(links->jumpLinks[1]));
  EXPECT_TRUE(links->PrepareRoute(links->jumpLinks[1], 1));
}

TEST_F(HeldStickRunTest, WithTheRuleOnlyTheLinksAPlayerCanMakeCount) {
  auto* links = stairs->gameObject()->AddComponent<Stepdash::Stairs_JumpLinks>();
  links->stairs = stairs;
  links->characterManager = tuning;
  links->heldStickLandingTolerance = 3;
  links->jumpLinks = {JumpLink{2, 28}, JumpLink{3, 45}};
  EXPECT_TRUE(links->Counts(links->jumpLinks[0]));
  EXPECT_TRUE(links->Counts(links->jumpLinks[1])) << "without the rule every link counts";
  links->onlyLinksAPlayerCanMake = true;
  EXPECT_TRUE(links->Counts(links->jumpLinks[0]));
  EXPECT_FALSE(links->Counts(links->jumpLinks[1]));
  EXPECT_NE(links->Route(links->jumpLinks[0]), nullptr);
  EXPECT_EQ(links->Route(links->jumpLinks[1]), nullptr);
}

}  // namespace
}  // namespace course_test
