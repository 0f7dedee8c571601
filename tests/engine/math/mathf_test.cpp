/*
 * Pins down the scalar helpers in Mathf and the smoothing functions of Mathf and Vector3. The
 * scalar helpers are checked from one table of single calls. The smoothing tests simulate frames
 * instead: the caller keeps both value and velocity, passes them back in at each step, and the
 * checks look at the path as well as the end point.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include "engine/math/vector3.h"

namespace engine {
namespace {

// The call is evaluated while the table is being built, so name is what tells a failing row apart.
struct ScalarCase {
  const char* name;
  float actual;
  float expected;
};

// Sign of 0 is 1, and InverseLerp of equal ends gives 0. LerpAngle does not wrap its result: 350
// plus half of the 20 degree arc is 360, not 0. Halves round away from zero here, so -2.5 becomes
// -3. SmoothStep at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
TEST(Mathf, ScalarHelpersFollowTheEngineConventions) {
  const ScalarCase cases[] = {
      {"Sign(0)", Mathf::Sign(0), 1},
      {"Sign(-0.5)", Mathf::Sign(-0.5f), -1},
      {"Lerp clamps above", Mathf::Lerp(2, 4, 1.5f), 4},
      {"Lerp clamps below", Mathf::Lerp(2, 4, -1), 2},
      {"LerpUnclamped", Mathf::LerpUnclamped(2, 4, 1.5f), 5},
      {"InverseLerp", Mathf::InverseLerp(2, 4, 3), 0.5f},
      {"InverseLerp clamps", Mathf::InverseLerp(2, 4, 10), 1},
      {"InverseLerp reversed ends", Mathf::InverseLerp(4, 2, 3.5f), 0.25f},
      {"InverseLerp of equal ends", Mathf::InverseLerp(3, 3, 3), 0},
      {"Clamp", Mathf::Clamp(5, -1, 2), 2},
      {"Clamp01", Mathf::Clamp01(-3), 0},
      {"MoveTowards", Mathf::MoveTowards(1, 5, 1.5f), 2.5f},
      {"MoveTowards arrives", Mathf::MoveTowards(1, 2, 3), 2},
      {"Repeat", Mathf::Repeat(-1, 360), 359},
      {"Repeat wraps", Mathf::Repeat(725, 360), 5},
      {"PingPong rising", Mathf::PingPong(1.5f, 2), 1.5f},
      {"PingPong falling", Mathf::PingPong(3, 2), 1},
      {"DeltaAngle across 0", Mathf::DeltaAngle(350, 10), 20},
      {"DeltaAngle the other way", Mathf::DeltaAngle(10, 350), -20},
      {"DeltaAngle of 180", Mathf::DeltaAngle(0, 180), 180},
      {"LerpAngle shorter arc", Mathf::LerpAngle(350, 10, 0.5f), 360},
      {"MoveTowardsAngle", Mathf::MoveTowardsAngle(350, 10, 5), 355},
      {"MoveTowardsAngle arrives", Mathf::MoveTowardsAngle(350, 10, 30), 10},
      {"SmoothStep middle", Mathf::SmoothStep(0, 10, 0.5f), 5},
      {"SmoothStep eases", Mathf::SmoothStep(0, 1, 0.25f), 0.15625f},
      {"SmoothStep clamps", Mathf::SmoothStep(0, 10, 2), 10},
      {"Angle2D", Mathf::Angle2D({0, 1}, {0, -3}), 180},
      {"SignedAngle2D", Mathf::SignedAngle2D({1, 0}, {0, -1}), -90},
      {"RoundToInt", static_cast<float>(Mathf::RoundToInt(-2.5f)), -3},
      {"FloorToInt", static_cast<float>(Mathf::FloorToInt(-0.5f)), -1},
  };
  for (const ScalarCase& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.name;
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(Mathf, SmoothDampApproachesWithoutOvershootAndRespectsMaxSpeed) {
  float value = 0;
  float velocity = 0;
  float previous = value;
  // 200 frames of 0.02 s make 4 s, many times the smoothing time of 0.3 s, so the value has
  // settled by the end. Comparing with previous on each frame also catches a step backwards.
  for (int frame = 0; frame < 200; ++frame) {
    value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 0.02f);
    EXPECT_LE(value, 10);
    EXPECT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 10, 1e-3f);

  float capped = 0;
  float cappedVelocity = 0;
  // Ten steps of 0.1 s with a maximum speed of 2.
  for (int frame = 0; frame < 10; ++frame)
    capped = Mathf::SmoothDamp(capped, 100, cappedVelocity, 1, 2, 0.1f);
  EXPECT_LE(capped, 2.0f + 1e-4f);  // at most 2 units a second for a second
  EXPECT_GT(capped, 0);
}

TEST(Mathf, SmoothDampWithZeroDeltaTimeChangesNothing) {
  float velocity = 3;
  EXPECT_EQ(Mathf::SmoothDamp(1, 5, velocity, 0.2f, Mathf::Infinity, 0), 1);
  // The velocity must survive a zero-length frame too, or motion would restart from a different
  // speed after it.
  EXPECT_EQ(velocity, 3);
  Vector3 velocity3(1, 1, 1);
  EXPECT_EQ(Vector3::SmoothDamp({1, 2, 3}, {0, 0, 0}, velocity3, 0.2f, 10, 0), Vector3(1, 2, 3));
  EXPECT_EQ(velocity3, Vector3(1, 1, 1));
}

TEST(Mathf, SmoothDampAngleTakesTheShorterArc) {
  struct Case {
    // direction is the sign of the shorter arc: from 350 to 10 it is +20 degrees, from -170 to 170
    // it is -20.
    float from, to, direction;
  };
  const Case cases[] = {{350, 10, +1}, {10, 350, -1}, {-170, 170, -1}, {90, 0, -1}};
  for (const Case& c : cases) {
    float angle = c.from;
    float velocity = 0;
    const float first = Mathf::SmoothDampAngle(angle, c.to, velocity, 0.5f, 0.02f);
    EXPECT_GT((first - c.from) * c.direction, 0) << c.from << " to " << c.to;
    for (int frame = 0; frame < 300; ++frame)
      angle = Mathf::SmoothDampAngle(angle, c.to, velocity, 0.5f, 0.02f);
    // Compared through DeltaAngle because the angle may settle a full turn away from the target,
    // such as 370 for 10.
    EXPECT_NEAR(Mathf::DeltaAngle(angle, c.to), 0, 1e-2f) << c.from << " to " << c.to;
    // It went the short way: never more than the arc away from the start.
    EXPECT_LE(std::abs(Mathf::DeltaAngle(c.from, angle)),
              std::abs(Mathf::DeltaAngle(c.from, c.to)) + 1e-2f);
  }
}

TEST(Vector3, SmoothDampReachesTheTargetAlongTheLine) {
  Vector3 position(0, 0, 0);
  Vector3 velocity;
  // Length 5, which is the bound for the magnitude in the loop.
  const Vector3 target(3, 0, 4);
  for (int frame = 0; frame < 300; ++frame) {
    position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 0.02f);
    EXPECT_LE(position.magnitude(), 5 + 1e-4f);
    // The cross product is zero while position and target lie on one line through the origin, so
    // this catches axes that are smoothed at different rates.
    EXPECT_NEAR(Vector3::Cross(position, target).magnitude(), 0, 1e-3f);
  }
  EXPECT_NEAR(Vector3::Distance(position, target), 0, 1e-3f);
}

}  // namespace
}  // namespace engine
