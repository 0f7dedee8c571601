/*
 * Checks the geometry that turns a list of flights into step boxes. A single box is tested first
 * from its top back edge; then whole staircases are built and compared with positions worked out
 * by hand. Each step starts where the one before it ends, one step height lower, and a flight's
 * angle is added at each of its steps. The rest covers the limits: empty flights, step numbers out
 * of range, a moved staircase and a second one in the same scene.
 */
#include "course/stairs.h"

#include <gtest/gtest.h>

#include <vector>

#include "course_fixture.h"
#include "engine/core/log.h"
#include "engine/math/quaternion.h"

namespace course_test {
namespace {

using engine::Vector3;
using Stepdash::FlightOfSteps;
using Stepdash::Stairs;
using Stepdash::StepDescription;

// Allows for float rounding in the sums and rotations; the expected values themselves are exact.
constexpr float kTol = 1e-5f;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kTol) << what;
  EXPECT_NEAR(actual.y, expected.y, kTol) << what;
  EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

// The box hangs below and in front of the given edge: the front is at 3 + 1.5 = 4.5, the bottom at
// 2 - 0.25 = 1.75, and the centre half of each away, at 1.875 and 3.75.
TEST(StepDescriptionTest, BuildsTheBoxFromTheTopBackEdge) {
  const StepDescription d({1, 2, 3}, {0, 0, 1}, {0, 1, 0}, 1.5f, 2, 0.25f, 7);
  EXPECT_EQ(d.curvatureInDegree, 7);
  ExpectNear(d.right, {1, 0, 0}, "right = up x forward");
  ExpectNear(d.topFrontCenter, {1, 2, 4.5f}, "topFrontCenter");
  ExpectNear(d.bottomFrontCenter, {1, 1.75f, 4.5f}, "bottomFrontCenter");
  ExpectNear(d.center, {1, 1.875f, 3.75f}, "center");
  ExpectNear(d.size, {2, 0.25f, 1.5f}, "size is width, height, length");
  ExpectNear(d.TopCenter(), {1, 2, 3.75f}, "TopCenter is half a height above the centre");
  EXPECT_EQ(d.rotation, engine::Quaternion::Identity());
}

class StairsTest : public CourseTest {};

TEST_F(StairsTest, WithoutFlightsTheStaircaseIsTheFirstStep) {
  Stairs* stairs = MakeStairs({});
  ASSERT_EQ(stairs->StepCount(), 1);
  EXPECT_TRUE(stairs->stairsInfoComputed);
  ExpectNear(stairs->LastStep().topBackCenter, stairs->steps[0].topBackCenter,
             "lastStep is the first step");
  ExpectNear(stairs->LastStep().center, stairs->steps[0].center, "lastStep is the first step");
  EXPECT_EQ(Stairs::Instance(), stairs);
}

TEST_F(StairsTest, StraightFlightDescendsOneHeightPerSpacing) {
  // The flights give 3 + 2 steps and the staircase adds its first one, so there are 6. The last
  // has its top at -1.25 and ends at z = 6, with its underside one height lower at -1.5.
  Stairs* stairs = MakeStairs({{3, 0}, {2, 0}}, 1, 2, 0.25f);
  ASSERT_EQ(stairs->StepCount(), 6);
  for (int i = 0; i < stairs->StepCount(); ++i) {
    const StepDescription& step = stairs->steps[static_cast<size_t>(i)];
    ExpectNear(step.topBackCenter, {0, -0.25f * static_cast<float>(i), static_cast<float>(i)},
               "topBackCenter");
    ExpectNear(step.forward, {0, 0, 1}, "forward");
    ExpectNear(step.size, {2, 0.25f, 1}, "size");
    EXPECT_NEAR(step.TopCenter().y - step.center.y, 0.125f, kTol);
  }
  ExpectNear(stairs->LastStep().bottomFrontCenter, {0, -1.5f, 6}, "bottom of the staircase");
}

TEST_F(StairsTest, QuarterTurnsAtEveryStepTurnClockwiseFromAbove) {
  Stairs* stairs = MakeStairs({{4, 90}});
  ASSERT_EQ(stairs->StepCount(), 5);
  const Vector3 expectedForward[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 0, 1}};
  for (int i = 0; i < 5; ++i) {
    const StepDescription& step = stairs->steps[static_cast<size_t>(i)];
    ExpectNear(step.forward, expectedForward[i], "forward");
    // The angle of a flight applies to each of its steps and is not shared out among them: four
    // steps of 90 make a full circle, so the fifth step faces +z again. The first step belongs to
    // no flight and turns by 0.
    EXPECT_EQ(step.curvatureInDegree, i == 0 ? 0.0f : 90.0f);
    if (i > 0) {
      const StepDescription& previous = stairs->steps[static_cast<size_t>(i - 1)];
      // A step turns about the middle of its back edge, so that point still meets the front of the
      // step before it, however sharp the turn.
      ExpectNear(step.topBackCenter, previous.topFrontCenter - Vector3(0, 0.25f, 0),
                 "continuous descent");
    }
  }
}

TEST_F(StairsTest, FlightsOfNoStepAddNothing) {
  // A count of zero or below must add neither steps nor its 30 degrees, so just the last flight's
  // two steps join the first one.
  Stairs* stairs = MakeStairs({{0, 30}, {-4, 30}, {2, 0}});
  EXPECT_EQ(stairs->StepCount(), 3);
  ExpectNear(stairs->steps[2].forward, {0, 0, 1}, "the empty flights turned nothing");
}

TEST_F(StairsTest, GetStepClampsEveryIndex) {
  Stairs* stairs = MakeStairs({{4, 10}});
  const int count = stairs->StepCount();
  struct Case {
    int index;
    int expected;
  };
  const Case cases[] = {{-100, 0},
                        {-1, 0},
                        {0, 0},
                        {2, 2},
                        {count - 1, count - 1},
                        {count, count - 1},
                        {count + 5, count - 1}};
  for (const Case& c : cases) {
    ExpectNear(stairs->GetStep(c.index).center,
               stairs->steps[static_cast<size_t>(c.expected)].center, "GetStep");
  }
  // With no steps there is no index to clamp to. The answer is all zeros, down to a rotation with
  // w = 0, which differs from the identity's w = 1.
  stairs->steps.clear();
  const StepDescription none = stairs->GetStep(3);
  ExpectNear(none.center, Vector3::zero(), "an empty staircase answers an all-zero step");
  EXPECT_EQ(none.rotation.w, 0.0f);
}

TEST_F(StairsTest, FirstStepFollowsTheStaircaseTransform) {
  engine::GameObject* object = engine::GameObject::Create("Stairs");
  // The transform is set before the component is added, because adding it to an active object
  // computes the first step at once. A turn of 90 degrees about y takes +z to +x.
  object->transform()->SetPositionAndRotation({2, 10, -1}, engine::Quaternion::Euler(0, 90, 0));
  auto* stairs = object->AddComponent<Stairs>();
  ASSERT_EQ(stairs->StepCount(), 1);
  ExpectNear(stairs->steps[0].topBackCenter, {2, 10, -1}, "first topBackCenter");
  ExpectNear(stairs->steps[0].forward, {1, 0, 0}, "first forward");
}

TEST_F(StairsTest, SecondStaircaseWarnsAndDestroysItsObject) {
  Stairs* first = MakeStairs({});
  // Capturing starts after the first staircase exists, so the one warning counted belongs to the
  // second.
  engine::ScopedLogCapture log;
  engine::GameObject* second = engine::GameObject::Create("Stairs 2");
  second->AddComponent<Stairs>();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "A singleton can only be instantiated once!"), 1);
  // The newcomer's whole object goes, not just its component, and the first staircase stays the
  // instance.
  EXPECT_TRUE(second->isDestroyed());
  EXPECT_EQ(Stairs::Instance(), first);
}

}  // namespace
}  // namespace course_test
