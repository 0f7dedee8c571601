/*
 * Checks the conversion from RGB to hue, saturation and brightness, the way back, and the blend
 * between two such colours. Hue is a fraction of a full turn, so the tables write degrees divided
 * by 360. The two directions are tested from separate tables rather than by a round trip, and
 * every row carries a label that is printed when a channel is off.
 */
#include "presentation/hsb_color.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using Stepdash::HSBColor;

// Channels are compared with a tolerance because hues such as 1/3 have no exact float. Hue is
// compared as a plain number, so 0 and 1 count as different here although both are red.
void ExpectHSB(const HSBColor& actual, const HSBColor& expected, const char* what) {
  EXPECT_NEAR(actual.h, expected.h, 1e-6f) << what;
  EXPECT_NEAR(actual.s, expected.s, 1e-6f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-6f) << what;
}

TEST(HSBColorTest, FromColorFollowsTheBranchesInTheirOrder) {
  struct Case {
    Color rgb;
    HSBColor hsb;
    const char* what;
  };
  // In the wrapping row the red maximum gives 60 * (0 - 0.5) / 1 = -30 degrees, which must come
  // out as 330 / 360. In the last row the spread is 1 - 0.25 = 0.75, so the hue is 240 + 20 = 260
  // degrees and the saturation 0.75 / 1.
  const Case cases[] = {
      {{1, 0, 0, 1}, {0, 1, 1, 1}, "red"},
      {{0, 1, 0, 1}, {1.0f / 3, 1, 1, 1}, "green"},
      {{0, 0, 1, 1}, {2.0f / 3, 1, 1, 1}, "blue"},
      {{0, 0, 0, 0.4f}, {0, 0, 0, 0.4f}, "black keeps its alpha"},
      {{0.6f, 0.6f, 0.6f, 1}, {0, 0, 0.6f, 1}, "grey"},
      {{1, 1, 0, 1}, {1.0f / 6, 1, 1, 1}, "yellow takes the green branch"},
      {{1, 0, 0.5f, 1}, {(360 - 30) / 360.0f, 1, 1, 1}, "red maximum with blue over green wraps"},
      {{0.5f, 0.25f, 1, 0.5f}, {(240 + 60 * 0.25f / 0.75f) / 360, 0.75f, 1, 0.5f}, "blue maximum"},
  };
  for (const Case& c : cases) ExpectHSB(HSBColor::FromColor(c.rgb), c.hsb, c.what);
  ExpectHSB(HSBColor(Color(0, 1, 0, 1)), {1.0f / 3, 1, 1, 1}, "the colour constructor");
}

TEST(HSBColorTest, ToColorCoversTheSixSectorsAndItsEdges) {
  struct Case {
    HSBColor hsb;
    Color rgb;
    const char* what;
  };
  // The rows from 30 to 330 degrees fall midway through the 60-degree sectors, where one channel
  // is full, one is empty and the third is at half.
  const Case cases[] = {
      {{0.7f, 0, 0.3f, 1}, {0.3f, 0.3f, 0.3f, 1}, "no saturation ignores the hue"},
      {{0, 1, 1, 1}, {1, 0, 0, 1}, "0 degrees"},
      {{1, 1, 1, 1}, {1, 0, 0, 1}, "a full turn is red again"},
      {{1.01f, 1, 1, 1}, {0, 0, 0, 1}, "past a full turn is black"},
      {{1.0f / 12, 1, 1, 1}, {1, 0.5f, 0, 1}, "30 degrees"},
      {{3.0f / 12, 1, 1, 1}, {0.5f, 1, 0, 1}, "90 degrees"},
      {{5.0f / 12, 1, 1, 1}, {0, 1, 0.5f, 1}, "150 degrees"},
      {{7.0f / 12, 1, 1, 1}, {0, 0.5f, 1, 1}, "210 degrees"},
      {{9.0f / 12, 1, 1, 1}, {0.5f, 0, 1, 1}, "270 degrees"},
      {{11.0f / 12, 1, 1, 1}, {1, 0, 0.5f, 1}, "330 degrees"},
      {{0, 0.5f, 1, 1.7f}, {1, 0.5f, 0.5f, 1.7f}, "alpha passes through unclamped"},
      {{0, 0, 1.5f, -0.2f}, {1, 1, 1, -0.2f}, "channels clamp, alpha does not"},
  };
  for (const Case& c : cases) {
    const Color rgb = c.hsb.ToColor();
    EXPECT_NEAR(rgb.r, c.rgb.r, 1e-5f) << c.what;
    EXPECT_NEAR(rgb.g, c.rgb.g, 1e-5f) << c.what;
    EXPECT_NEAR(rgb.b, c.rgb.b, 1e-5f) << c.what;
    EXPECT_NEAR(rgb.a, c.rgb.a, 1e-6f) << c.what;
  }
}

TEST(HSBColorTest, LerpTakesTheShortWayRoundAndSkipsBlackAndGreyHues) {
  // 350 and 20 degrees meet at 5, not at 185.
  ExpectHSB(HSBColor::Lerp({350 / 360.0f, 1, 1, 1}, {20 / 360.0f, 1, 1, 1}, 0.5f),
            {5 / 360.0f, 1, 1, 1}, "short way");
  ExpectHSB(HSBColor::Lerp({340 / 360.0f, 1, 1, 1}, {10 / 360.0f, 1, 1, 1}, 0.25f),
            {(340 + 7.5f) / 360, 1, 1, 1}, "before the wrap");
  ExpectHSB(HSBColor::Lerp({0.2f, 0.4f, 0, 0}, {0.6f, 0.8f, 1, 1}, 0.5f), {0.6f, 0.8f, 0.5f, 0.5f},
            "black takes the other's hue and saturation");
  ExpectHSB(HSBColor::Lerp({0.2f, 0, 1, 1}, {0.6f, 1, 1, 1}, 0.25f), {0.6f, 0.25f, 1, 1},
            "grey takes the other's hue");
  // Unclamped, 3 would give a hue of 0.2 + 3 * 0.4 = 1.4.
  ExpectHSB(HSBColor::Lerp({0.2f, 1, 1, 1}, {0.6f, 1, 1, 1}, 3), {0.6f, 1, 1, 1}, "t is clamped");
}

}  // namespace
