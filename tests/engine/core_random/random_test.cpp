/*
 * Checks the random generator for exact repeatability, for correct bounds and for even spread. The
 * generator keeps one static state, so tests seed it before drawing, and the same numbers come up
 * on every run. Pinned values and saved states cover the sequence itself; large samples compared
 * with their expected shares cover the distribution. Integer and float ranges follow different
 * rules: an integer range leaves out its upper bound and answers min when empty or reversed, while
 * a float range includes both ends and may be given either way round.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

TEST(Random, ASeedGivesAFixedSequence) {
  // Pinned so that a change to the generator, which would change every
  // level's course, cannot slip through.
  Random::InitState(42);
  std::array<std::uint32_t, 6> raw{};
  for (auto& r : raw) r = Random::NextUInt();
  EXPECT_EQ(raw, (std::array<std::uint32_t, 6>{1898997482u, 1014631766u, 4096008554u, 633901381u,
                                               1139273534u, 2429548044u}));

  Random::InitState(12345);
  std::array<int, 8> dice{};
  // The upper bound is left out, so 1 to 7 gives the six faces of a die.
  for (int& d : dice) d = Random::Range(1, 7);
  EXPECT_EQ(dice, (std::array<int, 8>{5, 5, 2, 1, 4, 1, 3, 1}));

  Random::InitState(-7);
  EXPECT_FLOAT_EQ(Random::value(), 0.0203561205f);
  EXPECT_FLOAT_EQ(Random::Range(-25.0f, 25.0f), -18.4646931f);
}

TEST(Random, ReseedingRepeatsAndDifferentSeedsDiffer) {
  auto draw = [](int seed) {
    Random::InitState(seed);
    std::vector<int> values;
    for (int i = 0; i < 32; ++i) values.push_back(Random::Range(0, 1000));
    return values;
  };
  EXPECT_EQ(draw(1), draw(1));
  EXPECT_NE(draw(1), draw(2));
  // Zero and negative seeds are accepted and have sequences of their own.
  EXPECT_NE(draw(0), draw(-1));
}

TEST(Random, SavedStateRestoresTheSequence) {
  Random::InitState(99);
  // One draw moves the generator on, so the saved state is from the middle of a sequence and could
  // not be had by seeding again.
  Random::value();
  const Random::State saved = Random::GetState();
  std::vector<float> first;
  for (int i = 0; i < 10; ++i) first.push_back(Random::Range(0.0f, 10.0f));
  Random::InitState(5);  // something else draws meanwhile
  Random::Range(0, 3);
  Random::SetState(saved);
  EXPECT_EQ(Random::GetState(), saved);
  std::vector<float> second;
  for (int i = 0; i < 10; ++i) second.push_back(Random::Range(0.0f, 10.0f));
  EXPECT_EQ(first, second);
}

TEST(Random, EmptyOrReversedIntegerRangeAnswersMinAndDrawsNothing) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {{5, 5}, {5, 4}, {0, -10}, {INT_MAX, INT_MIN}};
  for (const Case& c : cases) {
    Random::InitState(3);
    const Random::State before = Random::GetState();
    EXPECT_EQ(Random::Range(c.min, c.max), c.min);
    // The state is unchanged, so a call with an empty range does not shift the numbers that later
    // calls get.
    EXPECT_EQ(Random::GetState(), before);
  }
  Random::InitState(3);
  // A range one wide holds a single value, so the answer is 7 whatever is drawn.
  EXPECT_EQ(Random::Range(7, 8), 7);
}

TEST(Random, IntegerDrawsStayBelowTheUpperBound) {
  struct Case {
    int min, max;
  };
  // The widest case has a span that does not fit in an int, so a width worked out in signed int
  // would overflow.
  const Case cases[] = {{0, 2}, {-3, 3}, {10, 13}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX},
                        {-1, 0}};
  Random::InitState(8);
  for (const Case& c : cases) {
    int lowest = INT_MAX, highest = INT_MIN;
    for (int i = 0; i < 20000; ++i) {
      const int v = Random::Range(c.min, c.max);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    EXPECT_GE(lowest, c.min);
    EXPECT_LT(highest, c.max);
    // Widened to long long for the same reason: INT_MAX minus INT_MIN overflows an int. Only the
    // narrow ranges must reach both ends, since 20000 draws cannot be expected to hit the two
    // extremes of the full range.
    if (static_cast<long long>(c.max) - c.min <= 6) {
      EXPECT_EQ(lowest, c.min);
      EXPECT_EQ(highest, c.max - 1);
    }
  }
}

TEST(Random, IntegerRangesAreUniform) {
  // A span that does not divide 2^32 would show modulo bias if it were there;
  // 1e6 draws give each bucket a standard deviation of about 0.4 %.
  const int spans[] = {2, 3, 7, 10};
  Random::InitState(2024);
  for (int span : spans) {
    std::vector<int> counts(static_cast<std::size_t>(span), 0);
    const int draws = 1000000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(Random::Range(0, span))];
    const double expected = static_cast<double>(draws) / span;
    // The 2 % tolerance is several standard deviations wide, so an even generator passes easily.
    // For a span of 10 each count should lie within 2000 of 100000.
    for (int c : counts) EXPECT_NEAR(c / expected, 1.0, 0.02) << "span " << span;
  }
}

TEST(Random, FloatDrawsCoverTheClosedRangeUniformly) {
  // Both ends are reachable by construction.
  EXPECT_EQ(Random::UnitFromBits(0u), 0.0f);
  EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
  // Setting only the lowest eight bits still gives exactly 0, so they do not show in the result.
  EXPECT_EQ(Random::UnitFromBits(0xFFu), 0.0f);

  Random::InitState(77);
  const int draws = 1000000;
  std::array<int, 10> buckets{};
  float lowest = 2, highest = -1;
  for (int i = 0; i < draws; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    // A draw of exactly 1.0 would give index 10, one past the end, so it is counted in the last
    // bucket.
    ++buckets[static_cast<std::size_t>(std::min(9, static_cast<int>(v * 10)))];
  }
  EXPECT_LT(lowest, 1e-4f);
  EXPECT_GT(highest, 1 - 1e-4f);
  for (int b : buckets) EXPECT_NEAR(b / (draws / 10.0), 1.0, 0.02);

  struct Case {
    float min, max;
  };
  // Includes an empty range, which must give 3 each time, and a reversed one, which must still
  // stay between its two ends; hence the sorted bounds below.
  const Case cases[] = {{-25, 25}, {3, 3}, {10, -10}, {0.5f, 0.75f}};
  for (const Case& c : cases) {
    const float low = std::min(c.min, c.max), high = std::max(c.min, c.max);
    double sum = 0;
    for (int i = 0; i < 100000; ++i) {
      const float v = Random::Range(c.min, c.max);
      ASSERT_GE(v, low);
      ASSERT_LE(v, high);
      sum += v;
    }
    // The mean may be off by 1 % of the width, which is 0.5 for -25 to 25. The tiny extra term
    // leaves room for rounding where the width is zero.
    EXPECT_NEAR(sum / 100000, (c.min + c.max) / 2.0, (high - low) * 0.01 + 1e-6);
  }
}

TEST(Random, PointsInAndOnTheUnitShapes) {
  Random::InitState(11);
  double sumX = 0, sumY = 0;
  for (int i = 0; i < 20000; ++i) {
    const Vector2 p = Random::insideUnitCircle();
    ASSERT_LE(p.sqrMagnitude(), 1.0f);
    // The sums are kept to show that the points centre on the origin; the length check alone would
    // also pass if they all fell on one side.
    sumX += p.x;
    sumY += p.y;
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
  }
  EXPECT_NEAR(sumX / 20000, 0, 0.02);
  EXPECT_NEAR(sumY / 20000, 0, 0.02);
}

// The seed differs from run to run, so no values can be pinned. The test checks only that the
// increment is odd and that a draw stays within its range.
TEST(Random, TickCountSeedingGivesAUsableSequence) {
  Random::InitStateFromTickCount();
  const Random::State state = Random::GetState();
  EXPECT_EQ(state.increment % 2, 1u);
  const int v = Random::Range(0, 10);
  EXPECT_GE(v, 0);
  EXPECT_LT(v, 10);
}

}  // namespace
}  // namespace engine
