/*
 * Checks the arithmetic of the colour and rectangle types: blending and byte conversion for Color
 * and Color32, and edges, containment and overlap for Rect. The cases sit mostly on boundaries,
 * where rounding, clamping or an inclusive edge decides the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace engine {
namespace {

TEST(Color, LerpClampsAndBytesRoundTrip) {
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 7), Color::white());
  EXPECT_EQ(Color::Lerp(Color::clear(), Color::red(), -1), Color::clear());
  // Alpha is scaled and added like the other channels: 0.5 + 0.5 gives 1.
  EXPECT_EQ(Color::red() * 0.5f + Color::blue() * 0.5f, Color(0.5f, 0, 0.5f, 1));
  EXPECT_EQ(Color::yellow() * Color::cyan(), Color::green());
}

TEST(Color, ConversionToBytesClampsAndRounds) {
  struct Case {
    Color color;
    Color32 bytes;
  };
  const Case cases[] = {
      {{1, 0, 0.5f, 1}, {255, 0, 128, 255}},
      {{2, -1, 0.2f, 0}, {255, 0, 51, 0}},
      {{NAN, 0.999f, 0.001f, 0.5f}, {0, 255, 0, 128}},
  };
  for (const Case& c : cases) EXPECT_EQ(static_cast<Color32>(c.color), c.bytes);
  const Color back = Color32(255, 0, 51, 255);
  EXPECT_EQ(back, Color(1, 0, 0.2f, 1));
  EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(128, 128, 128, 128));
}

TEST(Rect, EdgesCentreAndContainment) {
  const Rect r(10, 20, 30, 40);
  EXPECT_EQ(r.xMax(), 40);
  EXPECT_EQ(r.yMax(), 60);
  EXPECT_EQ(r.center(), Vector2(25, 40));
  EXPECT_EQ(r.size(), Vector2(30, 40));
  EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);

  struct Case {
    Vector2 point;
    bool inside;
  };
  // The minimum edges belong to the rectangle and the maximum edges do not: (10, 20) is inside,
  // while x = 40 or y = 60 is outside.
  const Case cases[] = {
      {{10, 20}, true},  {{25, 40}, true},  {{39.9f, 59.9f}, true},
      {{40, 40}, false}, {{25, 60}, false}, {{9.9f, 40}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
  // A rectangle given by its opposite corner covers the same area.
  EXPECT_TRUE(Rect(40, 60, -30, -40).Contains({25, 40}));
}

TEST(Rect, OverlapsNeedsSharedArea) {
  const Rect r(0, 0, 10, 10);
  EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
  EXPECT_TRUE(r.Overlaps({2, 2, 1, 1}));
  EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));  // touching edges only
  EXPECT_FALSE(r.Overlaps({20, 20, 1, 1}));
  // The negative size spans 5 to 15 on both axes, so it shares 5 to 10 with r.
  EXPECT_TRUE(r.Overlaps({15, 15, -10, -10}));
}

}  // namespace
}  // namespace engine
