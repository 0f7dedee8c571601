#include "course/landing_prediction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/stairs.h"
#include "course_fixture.h"

namespace course_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using Stepdash::AirMotion;
using Stepdash::AirState;
using Stepdash::LandingPredictor;

// A straight staircase of 41 unit steps going down +z, 0.25 a step: step i
// spans z from i to i + 1 and its top is at -0.25 i.
class LandingPredictionTest : public CourseTest {
 protected:
  void SetUp() override {
    CourseTest::SetUp();
    stairs = MakeStairs({Stepdash::FlightOfSteps{40, 0}});
  }
  const std::vector<Stepdash::StepDescription>& Steps() const { return stairs->StepDescriptions(); }

  Stepdash::Stairs* stairs = nullptr;
};

TEST_F(LandingPredictionTest, TheHeldStickDecidesWhichStepTheFeetComeDownOn) {
  AirMotion motion;  // 6 forward, 3 sideways, 25 degrees a second, feet 0.5 under the body
  // Fine steps, so the integration keeps to the exact arc the cases are
  // worked out on.
  motion.timeStep = 0.005f;
  struct Case {
    const char* what;
    Vector3 position;
    Vector2 heading;
    Vector2 stick;
    int step;  // -1: falls past every step
  };
  const std::vector<Case> cases{
      // Dropped over step 10 with no stick, it lands there.
      {"straight down", {0, -2.5f + 0.5f + 1, 10.5f}, {0, 1}, {0, 0}, 10},
      // Feet 1 unit over step 10, running down the flight at 6: the feet
      // meet step 13's height (a 1.75 fall, 0.597 s) at z = 14.08, just past
      // it, and step 14's (2 units, 0.639 s) at z = 14.33, on it.
      {"forward down the flight", {0, -2.5f + 0.5f + 1, 10.5f}, {0, 1}, {0, 1}, 14},
      // Beside the flight, sliding back in at 3, it is over the flight
      // after 0.37 s and comes down on step 10 at 0.64 s.
      {"slides back in", {1.6f, -2.5f + 0.5f + 2, 10.5f}, {0, 1}, {-1, 0}, 10},
      // Beside the flight, sliding out, nothing is under it any more.
      {"slides out", {1.6f, -2.5f + 0.5f + 2, 10.5f}, {0, 1}, {1, 0}, -1},
      // Heading away from the flight at full speed: gone.
      {"runs away", {0.6f, -2.5f, 10.5f}, {1, 0}, {0, 1}, -1},
      // Already under the lowest step.
      {"under everything", {0, -20, 10.5f}, {0, 1}, {0, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AirState state;
    state.position = c.position;
    state.heading = c.heading;
    const Stepdash::LandingPrediction landing =
        LandingPredictor::PredictWithStick(Steps(), state, c.stick, motion, 0);
    EXPECT_EQ(landing.stepIndex, c.step);
    if (c.step >= 0) {
      EXPECT_TRUE(
          LandingPredictor::IsOverStep(Steps()[static_cast<size_t>(c.step)], landing.position, 0));
      EXPECT_NEAR(landing.position.y - motion.feetBelowBody,
                  Steps()[static_cast<size_t>(c.step)].TopCenter().y, 1e-3f)
          << "the landing is where the feet meet that step's top";
    }
  }
}

TEST_F(LandingPredictionTest, AFixedVelocityLandsWhereTheBallisticArcMeetsAStep) {
  AirMotion motion;
  AirState state;
  // 3 units beside step 8 with the feet 8 units above its top: drifting back
  // at 2.2 units a second over the 1.28 s fall, it comes down on that step.
  state.position = {3, -2 + 8 + 0.5f, 8.5f};
  const Stepdash::LandingPrediction back =
      LandingPredictor::PredictWithVelocity(Steps(), state, {-2.2f, 0}, motion, 0);
  EXPECT_EQ(back.stepIndex, 8);
  EXPECT_EQ(LandingPredictor::PredictWithVelocity(Steps(), state, {0, 0}, motion, 0).stepIndex, -1);
  // A margin of a body's half width catches a foot on the edge.
  state.position = {0.7f, -2.5f + 0.5f + 1, 10.5f};
  EXPECT_EQ(LandingPredictor::PredictWithVelocity(Steps(), state, {0, 0}, motion, 0).stepIndex, -1);
  EXPECT_EQ(LandingPredictor::PredictWithVelocity(Steps(), state, {0, 0}, motion, 0.3f).stepIndex,
            10);
}

}  // namespace
}  // namespace course_test
