/*
 * Checks AnimationCurve from two sides: the value it gives at a time, and the order of its keys
 * while they are added, moved and removed. The first test runs a table of curves against
 * hand-computed samples, inside and outside the range of the keys. The second follows one curve
 * through a chain of edits, so each expectation there depends on the steps before it.
 */
#include "engine/math/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

struct Sample {
  float time;
  float value;
};

struct CurveCase {
  const char* name;
  AnimationCurve curve;
  std::vector<Sample> samples;
};

// Keyframe takes time, value, incoming and outgoing tangent. For the steep start at time 0.5, dt
// is 2 and s is 0.25, so h10 dt m0 = 0.140625 * 2 * 2 = 0.5625 and h01 v1 = 0.15625, together
// 0.71875. An infinite outgoing tangent holds the left value until the next key's time, and a
// curve without keys gives 0.
TEST(AnimationCurve, EvaluatesHermiteSegmentsAndClampsOutside) {
  const float inf = std::numeric_limits<float>::infinity();
  // Values worked out by hand from the Hermite basis
  // h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2,
  // value = h00 v0 + h10 dt m0 + h01 v1 + h11 dt m1.
  const CurveCase cases[] = {
      {"default straight line",
       AnimationCurve::Default(),
       {{-1, 0}, {0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {0.9f, 0.9f}, {1, 1}, {3, 1}}},
      {"flat tangents ease",
       AnimationCurve::EaseInOut(0, 0, 1, 1),
       {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}}},
      {"steep start, flat end over two seconds",
       AnimationCurve({Keyframe(0, 0, 0, 2), Keyframe(2, 1, 0, 0)}),
       {{0.5f, 0.71875f}, {1, 1.0f}, {1.5f, 1.03125f}, {2, 1}}},
      {"three keys, both segments",
       AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(1, 2, 0, 0), Keyframe(3, -2, -1, 0)}),
       {{0.5f, 1}, {2, 0.25f}, {5, -2}, {-5, 0}}},
      {"linear with an offset",
       AnimationCurve::Linear(2, 10, 4, 20),
       {{1, 10}, {3, 15}, {3.5f, 17.5f}, {9, 20}}},
      {"stepped by an infinite tangent",
       AnimationCurve({Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0)}),
       {{0.5f, 1}, {0.99f, 1}, {1, 5}}},
      {"constant", AnimationCurve::Constant(0, 1, 0.3f), {{-1, 0.3f}, {0.5f, 0.3f}, {2, 0.3f}}},
      {"single key", AnimationCurve({Keyframe(4, 7)}), {{0, 7}, {4, 7}, {10, 7}}},
      {"empty", AnimationCurve(), {{0, 0}, {1, 0}}},
  };
  for (const CurveCase& c : cases) {
    for (const Sample& s : c.samples)
      EXPECT_NEAR(c.curve.Evaluate(s.time), s.value, 1e-5f) << c.name << " at " << s.time;
  }
}

TEST(AnimationCurve, KeysStaySortedAndTimesUnique) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(1, 10), 0);
  // AddKey returns the index where the key landed. Time 0 sorts before time 1, so it takes index 0
  // and moves the earlier key up.
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(0.5f, 5), 1);
  // A time already in use, or one that is not a number, is refused with -1 and leaves the curve as
  // it was.
  EXPECT_EQ(curve.AddKey(0.5f, 99), -1);
  EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 1), -1);
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve[0].time, 0);
  EXPECT_EQ(curve[1].value, 5);
  EXPECT_EQ(curve[2].time, 1);

  // Moving re-sorts: the times 0, 0.5, 1 become 0.5, 1, 2, and the moved key ends at index 2.
  EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 20)), 2);
  EXPECT_EQ(curve[2].value, 20);
  EXPECT_EQ(curve.MoveKey(0, Keyframe(1, 0)), -1);  // time taken by another key
  EXPECT_EQ(curve.MoveKey(7, Keyframe(3, 0)), -1);
  EXPECT_EQ(curve.length(), 3);
  curve.RemoveKey(1);
  // An index outside the curve is ignored, so only the key at time 1 is gone.
  curve.RemoveKey(-1);
  ASSERT_EQ(curve.length(), 2);
  EXPECT_EQ(curve[0].time, 0.5f);
  EXPECT_EQ(curve[1].time, 2);

  // The constructor sorts too, and of the two keys at time 1 the first given wins: value 1, not 9.
  const AnimationCurve unsorted({Keyframe(3, 3), Keyframe(1, 1), Keyframe(2, 2), Keyframe(1, 9)});
  ASSERT_EQ(unsorted.length(), 3);
  EXPECT_EQ(unsorted[0].value, 1);
  EXPECT_EQ(unsorted[2].time, 3);
}

}  // namespace
}  // namespace engine
