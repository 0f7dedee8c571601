/*
 * Checks the path that runs over the steps as seen from above: how a point gets a percent along a
 * step and a tangent there. The plain 2D functions come first, then the spawned steps, which are
 * linked to their neighbours. A path query starts at a given step and walks along those links
 * until it reaches the step for the point, so the tests start it from both ends and around tight
 * turns. The last test changes the staircase and spawns again, to check that objects and links are
 * kept in order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "course/math_2d_utilities.h"
#include "course/stairs.h"
#include "course/step.h"
#include "course/step_spawner.h"
#include "course_fixture.h"

namespace course_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using Stepdash::Math2DUtilities;
using Stepdash::Stairs;
using Stepdash::Step;
using Stepdash::StepSpawner;

// Wider than a single rounding error because the values pass through transforms and square roots.
constexpr float kTol = 1e-4f;

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kTol) << what;
  EXPECT_NEAR(actual.y, expected.y, kTol) << what;
}

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kTol) << what;
  EXPECT_NEAR(actual.y, expected.y, kTol) << what;
  EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

TEST(Math2DUtilitiesTest, MovesBetweenTheWorldAndTheHorizontalPlane) {
  EXPECT_EQ(Math2DUtilities::Vector2DTo3D({2, 3}), Vector3(2, 0, 3));
  EXPECT_EQ(Math2DUtilities::HorizontalPlaneTo3D({2, 3}, -4), Vector3(2, -4, 3));
  EXPECT_EQ(Math2DUtilities::ProjectToHorizontalPlane({2, 9, 3}), Vector2(2, 3));
  // The right of forward +z is +x.
  EXPECT_EQ(Math2DUtilities::ComputePerpendicular({0, 1}), Vector2(1, 0));
}

TEST(StepStaticTest, HalfSpaceSidesAreStrict) {
  struct Case {
    Vector2 point;
    float position;
  };
  // The line runs through (0, 1) and faces +z, so the position is the point's second coordinate
  // minus 1. The middle point lies on the line, at 0, and must count as neither behind nor in
  // front.
  const Case cases[] = {{{0, 2}, 1}, {{5, 1}, 0}, {{-3, 0.5f}, -0.5f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Step::HalfSpacePosition(c.point, {0, 1}, {0, 1}), c.position);
    EXPECT_EQ(Step::BehindHalfSpaceStrict(c.point, {0, 1}, {0, 1}), c.position < 0);
    EXPECT_EQ(Step::InFrontOfHalfSpaceStrict(c.point, {0, 1}, {0, 1}), c.position > 0);
  }
}

TEST(StepStaticTest, ProjectIsInfiniteAlongTheSegment) {
  const float inf = std::numeric_limits<float>::infinity();
  // When the last two directions are parallel there is no crossing to measure to, and the answer
  // is infinite, with the sign telling whether they point the same way. Callers must be ready for
  // that value.
  EXPECT_EQ(Step::Project({0, 0.5f}, {0, 0}, {0, 1}, {0, 1}), inf);
  EXPECT_EQ(Step::Project({0, 0.5f}, {0, 0}, {0, 1}, {0, -1}), -inf);
  // The point is moved sideways onto the line and comes out at 0.5. The third argument has length
  // 2 here, and that length does not scale the answer.
  EXPECT_FLOAT_EQ(Step::Project({3, 0.5f}, {0, 0}, {0, 2}, {1, 0}), 0.5f);
}

TEST(StepStaticTest, SegmentPercentFollowsTheTurningDividingLine) {
  const float s = std::sqrt(0.5f);
  // A segment along +z whose end bends right by 90 degrees: the dividing
  // line there runs along (s, -s).
  struct Case {
    Vector2 point;
    Vector2 bissectrixEnd;
    float expected;
  };
  // The inside case can be followed by hand. The plain projection of (0.4, 0.5) is 0.5, and
  // halfway between (1, 0) and (s, -s) lies the direction (0.854, -0.354). Sliding the point along
  // it to the centre line adds 0.4 * 0.354 / 0.854 = 0.1657, which gives 0.6657. The outside case
  // is the mirror image, 0.5 - 0.1657 = 0.3343.
  const Case cases[] = {
      {{0.3f, 0.25f}, {1, 0}, 0.25f},           // straight: plain projection
      {{-5, 0.6f}, {1, 0}, 0.6f},               // far to the side still counts
      {{0, -1}, {1, 0}, 0},                     // behind the start
      {{0, 7}, {1, 0}, 1},                      // beyond the end
      {{0, 0.5f}, {s, -s}, 0.5f},               // the centre line is never skewed
      {{0.4f, 0.5f}, {s, -s}, 0.6656854f},      // inside of the bend: further along
      {{-0.4f, 0.5f}, {s, -s}, 0.3343146f},     // outside: less far
      {{-0.3f * s, 1 + 0.3f * s}, {s, -s}, 1},  // on the end's dividing line, outside
      {{0.3f * s, 1 - 0.3f * s}, {s, -s}, 0.9415006f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Step::ComputePathSegmentPercent(c.point, {0, 0}, {0, 1}, {1, 0}, c.bissectrixEnd),
                c.expected, 1e-5f)
        << c.point.x << ", " << c.point.y;
  }
  // Start and end coincide, so there is no length to divide by. The segment counts as already
  // passed.
  EXPECT_EQ(Step::ComputePathSegmentPercent({4, 4}, {1, 1}, {1, 1}, {1, 0}, {1, 0}), 1)
      << "zero-length segment";
}

class StepPathTest : public CourseTest {};

TEST_F(StepPathTest, SpawnedStepsMatchTheirDescriptions) {
  // The steps are 2 long here, so the 2D segment of length 1 checked below is plainly not the
  // step's real extent.
  Stairs* stairs = MakeStairs({{6, 15}}, 2, 1.5f, 0.25f);
  StepSpawner* spawner = Spawn(stairs);
  ASSERT_EQ(spawner->steps.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    const Step* step = spawner->GetStep(i);
    ASSERT_NE(step, nullptr);
    const Stepdash::StepDescription& d = stairs->steps[static_cast<size_t>(i)];
    ExpectNear(step->CenterWorld(), d.center, "centre");
    ExpectNear(step->TopBackCenter(), d.topBackCenter, "top back");
    ExpectNear(step->TopFrontCenter(), d.topFrontCenter, "top front");
    ExpectNear(step->TopCenter(), d.TopCenter(), "top centre");
    ExpectNear(step->ForwardVector2D(), d.forward.xz(), "2D forward");
    ExpectNear(step->RightVector2D(), d.right.xz(), "2D right");
    // The 2D segment is one unit long whatever the step's length.
    EXPECT_NEAR(Vector2::Distance(step->BackCenter2D(), step->FrontCenter2D()), 1, kTol);
  }
}

TEST_F(StepPathTest, DividingLineNormals) {
  Stairs* stairs = MakeStairs({{4, 90}});
  StepSpawner* spawner = Spawn(stairs);
  const Step* first = spawner->GetStep(0);
  const Step* second = spawner->GetStep(1);
  const float s = std::sqrt(0.5f);
  // Without a neighbour on one side, the forward of the step that is there serves as the normal,
  // and with no step at all it is (1, 0).
  ExpectNear(Step::ComputeBissectrixNormal(nullptr, nullptr), {1, 0}, "none");
  ExpectNear(Step::ComputeBissectrixNormal(nullptr, second), {1, 0}, "only to");
  ExpectNear(Step::ComputeBissectrixNormal(first, nullptr), {0, 1}, "only from");
  // The forwards are (0, 1) and (1, 0), and their sum brought to length 1 is (s, s). The dividing
  // line is the perpendicular to its right, (s, -s).
  ExpectNear(Step::ComputeBissectrixNormal(first, second), {s, s}, "bisector of the turn");
  ExpectNear(Step::ComputeBissectrix(first, second), {s, -s}, "the dividing line itself");
  // Opposite forwards add up to zero, which cannot be brought to length 1. The result must be a
  // zero vector, not a NaN that would spread through the walk.
  ExpectNear(Step::ComputeBissectrixNormal(first, spawner->GetStep(2)), {0, 0},
             "opposite forwards");
}

// Walks the path from the top and from the bottom to points along the centre
// line of every step, where the percent is the plain one.
void ExpectWalksFind(StepSpawner& spawner) {
  const int count = static_cast<int>(spawner.steps.size());
  const Step* top = spawner.GetStep(0);
  const Step* bottom = spawner.GetStep(count - 1);
  for (int i = 0; i < count; ++i) {
    const Step* step = spawner.GetStep(i);
    for (float along : {0.25f, 0.5f, 0.75f}) {
      const Vector2 p = step->BackCenter2D() + step->ForwardVector2D() * along;
      // The height of 3 is arbitrary and above the staircase, since the path is measured in the
      // horizontal plane and y must make no difference.
      const Vector3 point = Math2DUtilities::HorizontalPlaneTo3D(p, 3);
      // Starting at the top makes the walk go down the links to the next steps, starting at the
      // bottom up the links to the previous ones. Both must stop at the same step.
      for (const Step* from : {top, bottom}) {
        // A value outside 0 to 1, so a query that fails to write its result is noticed.
        float percent = -1;
        const Vector2 tangent = Step::ComputePathTangent2D(from, point, percent);
        EXPECT_NEAR(percent, along, kTol) << "step " << i << " from " << from->stepIndex;
        ExpectNear(tangent, step->ComputePathTangent2D(along), "tangent of the step reached");
      }
    }
  }
}

TEST_F(StepPathTest, WalkOnAStraightFlight) {
  StepSpawner* spawner = Spawn(MakeStairs({{5, 0}}));
  ExpectWalksFind(*spawner);
  const Step* top = spawner->GetStep(0);
  float percent = -1;
  // On a straight flight of unit steps, z = 3.5 is the middle of step 3, and the 0.2 to the side
  // changes nothing.
  ExpectNear(Step::ComputePathTangent2D(top, {0.2f, 0, 3.5f}, percent), {0, 1}, "straight tangent");
  EXPECT_NEAR(percent, 0.5f, kTol);
  Step::ComputePathTangent2D(top, {0, 0, -2}, percent);
  EXPECT_EQ(percent, 0) << "behind the first step";
  Step::ComputePathTangent2D(top, {0, 0, 40}, percent);
  EXPECT_EQ(percent, 1) << "in front of the last step";
  // With no step to start from, the percent must still be written: it becomes 0, replacing the 1
  // left by the query before.
  ExpectNear(Step::ComputePathTangent2D(nullptr, {0, 0, 1}, percent), {0, 0}, "no step");
  EXPECT_EQ(percent, 0);
}

TEST_F(StepPathTest, WalkAroundAQuarterTurn) {
  StepSpawner* spawner = Spawn(MakeStairs({{6, 15}}));
  ExpectWalksFind(*spawner);
  // At the middle of a step the tangent is its forward; at a boundary it is
  // the mean of the two forwards, so it turns without a jump.
  const Step* third = spawner->GetStep(3);
  const Step* fourth = spawner->GetStep(4);
  ExpectNear(third->ComputePathTangent2D(0.5f), third->ForwardVector2D(), "middle");
  // The mean is not brought back to length 1. For forwards 15 degrees apart its length is cos 7.5
  // = 0.991, so a tangent near a boundary is slightly shorter than 1.
  const Vector2 mean = (third->ForwardVector2D() + fourth->ForwardVector2D()) * 0.5f;
  ExpectNear(third->ComputePathTangent2D(1), mean, "front boundary");
  ExpectNear(fourth->ComputePathTangent2D(0), mean, "back boundary");
  // At the two ends of the staircase there is no neighbour to average with, so the tangent stays
  // the step's own forward.
  ExpectNear(spawner->GetStep(0)->ComputePathTangent2D(0), spawner->GetStep(0)->ForwardVector2D(),
             "no previous");
  ExpectNear(spawner->GetStep(6)->ComputePathTangent2D(1), spawner->GetStep(6)->ForwardVector2D(),
             "no next");
}

TEST_F(StepPathTest, WalkEndsWhereDividingLinesCross) {
  // Quarter turns at every step: neighbouring dividing lines cross, and some
  // points lie behind one step and in front of the other. The walk must end
  // on every point with a percent in [0, 1].
  StepSpawner* spawner = Spawn(MakeStairs({{8, 90}}));
  // Steps of 0.25 are exact in a float, so the loop does reach 3. The square path is about one
  // unit wide, so the grid covers its inside and a good margin around it.
  for (float x = -3; x <= 3; x += 0.25f) {
    for (float z = -3; z <= 3; z += 0.25f) {
      // Four quarter turns close a square, so seen from above steps 0, 4 and 8 lie over one
      // another. The same point is thus reached from the top, the middle and the bottom; a walk
      // that went back and forth between two steps would hang here.
      for (int from : {0, 4, 8}) {
        float percent = -1;
        Step::ComputePathTangent2D(spawner->GetStep(from), {x, 0, z}, percent);
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 1);
      }
    }
  }
}

TEST_F(StepPathTest, RespawnWithFewerStepsKeepsTheFirstObjects) {
  Stairs* stairs = MakeStairs({{6, 10}});
  StepSpawner* spawner = Spawn(stairs);
  // A copy of the list, since UpdateSteps changes the spawner's own. Its entries turn empty when
  // their steps are destroyed, which is what the loop below reads.
  std::vector<engine::Ref<Step>> before = spawner->steps;
  // Going from 7 steps to 4 leaves a surplus, and turning the other way moves the steps that stay,
  // so re-placing them can be seen.
  stairs->flightOfStepsList = {{3, -10}};
  stairs->ComputeStairsInfos();
  // The steps are placed from the computed descriptions, so ComputeStairsInfos has to come first.
  spawner->UpdateSteps();
  ASSERT_EQ(spawner->steps.size(), 4u);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(static_cast<bool>(before[i]), i < 4) << "step " << i;
  }
  for (int i = 0; i < 4; ++i) {
    Step* step = spawner->GetStep(i);
    EXPECT_EQ(step, before[static_cast<size_t>(i)].Get());
    EXPECT_EQ(step->gameObject()->name(), "Step (" + std::to_string(i) + ")");
    EXPECT_EQ(step->stepIndex, i);
    ExpectNear(step->CenterWorld(), stairs->steps[static_cast<size_t>(i)].center, "re-placed");
    EXPECT_EQ(step->previousStep.Get(), i == 0 ? nullptr : spawner->GetStep(i - 1));
    // Step 3 used to lead on to step 4, which is gone. Its link must now be null, or a walk would
    // go on to a destroyed step.
    EXPECT_EQ(step->nextStep.Get(), i == 3 ? nullptr : spawner->GetStep(i + 1));
  }
  // Unlike the staircase's GetStep, which clamps its index, the spawner answers null outside the
  // range, so callers have to check.
  EXPECT_EQ(spawner->GetStep(-1), nullptr);
  EXPECT_EQ(spawner->GetStep(4), nullptr);
  spawner->ClearSteps();
  EXPECT_TRUE(spawner->steps.empty());
  // Clearing destroys the step objects as well as emptying the list.
  EXPECT_FALSE(before[0]);
}

}  // namespace
}  // namespace course_test
